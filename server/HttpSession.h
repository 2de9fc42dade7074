#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "server/HttpServer.h"

namespace server {

class HttpSession;

/// The connections of one event loop, touched only from its thread.
struct HttpServer::Loop {
    boost::asio::io_context Context{1};
    std::vector<HttpSession*> Sessions;
    bool Stopping = false;
};

/// One client connection: reads requests one after another, answers each through the handler,
/// keeps the connection while both sides want it.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(boost::asio::ip::tcp::socket socket, HttpServer::Loop& loop,
                RequestHandler& handler, const HttpLimits& limits);
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    void Start();

    /// Closes the connection once the answer being written, if any, is out.
    void Shutdown();

private:
    void ReadRequest();
    void OnRead(boost::beast::error_code error);
    void Answer(int status, std::string method, std::string target, Response response,
                bool keepAlive);
    void OnWritten(boost::beast::error_code error, bool keepAlive);
    void Close();

    boost::beast::tcp_stream _stream;
    HttpServer::Loop& _loop;
    RequestHandler& _handler;
    const HttpLimits& _limits;
    std::string _client;
    boost::beast::flat_buffer _buffer;
    std::optional<boost::beast::http::request_parser<boost::beast::http::empty_body>> _parser;
    boost::beast::http::response<boost::beast::http::string_body> _response;
    bool _writing = false;
    std::chrono::steady_clock::time_point _began;
    std::string _logMethod;
    std::string _logTarget;
};

}  // namespace server
