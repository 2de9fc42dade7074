#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <list>
#include <memory>
#include <optional>
#include <string>

#include "server/HttpServer.h"

namespace server {

class HttpSession;

/// What every loop of a server shares.
struct HttpServer::Shared {
    HttpHandler Handler;
    HttpLimits Limits;
    HttpWiring Wiring;
    /// Runs the requests that may block; none when everything runs on the loops.
    boost::asio::thread_pool* Pool = nullptr;
    std::atomic<std::size_t> Open = 0;
};

/// The connections of one event loop, touched only from its thread but for `OldestIdle`.
struct HttpServer::Loop {
    Loop(std::size_t index, Shared& common) : Index(index), Common(common) {}

    /// Closes the connection idle longest, if any.
    void MakeRoom();
    /// While there are connections, closes from time to time those past their deadline.
    void WatchDeadlines();
    /// Publishes when the front of `Idle` became idle, for the accepting thread.
    void PublishOldestIdle();

    boost::asio::io_context Context{1};
    const std::size_t Index;
    Shared& Common;
    /// One timer for every deadline of the loop's connections: one per read and write would
    /// cost a timer queue entry, a cancellation and its handler on every request.
    boost::asio::steady_timer Sweeper{Context};
    bool Sweeping = false;
    std::vector<HttpSession*> Sessions;
    /// Connections waiting for a request, idle longest first.
    std::list<HttpSession*> Idle;
    /// Steady-clock nanoseconds since the front of `Idle` became idle; the largest value when
    /// none is idle.
    std::atomic<std::int64_t> OldestIdle = std::numeric_limits<std::int64_t>::max();
    bool Stopping = false;
};

/// One client connection: reads requests one after another, answers each through the handler,
/// keeps the connection while both sides want it.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    /// The loop's own executor type: a type-erased one costs a copy and a lookup on every
    /// operation of every request.
    using Executor = boost::asio::io_context::executor_type;
    using Socket = boost::asio::basic_stream_socket<boost::asio::ip::tcp, Executor>;

    HttpSession(Socket socket, HttpServer::Loop& loop);
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    void Start();

    /// For a stop: closes the connection once the answer being written, if any, is out, and
    /// once the requests already received are answered.
    void Shutdown();

    /// When this connection became idle, in steady-clock nanoseconds.
    std::int64_t IdleSince() const { return _idleSince; }

    /// Closes at once; for a connection waiting for a request.
    void Close();

    /// Closes when the read or write under way has had its time by `now` (steady-clock
    /// nanoseconds).
    void CloseIfOverdue(std::int64_t now);

private:
    void ReadRequest();
    void OnRead(boost::beast::error_code error);
    Request Incoming() const;
    Response HandleSafely(const Request& request);
    /// Handles `request` on the blocking threads and answers back on this loop.
    void HandleElsewhere(Request request, bool keepAlive);
    /// Handles `request` through the loop handler, which answers on this loop when it can.
    void HandleOnLoop(Request request, bool keepAlive);
    void Answer(std::string method, std::string target, Response response, bool keepAlive);
    /// Answers the request whose method and target the session holds already.
    void Reply(Response response, bool keepAlive);
    void OnWritten(boost::beast::error_code error, bool keepAlive);
    /// Bytes of a further request have arrived, in our buffer or the socket's.
    bool HasPendingBytes();
    void MarkIdle();
    void MarkBusy();

    Socket _socket;
    /// When the read or write under way has had its time, in steady-clock nanoseconds; the
    /// largest value while none is.
    std::int64_t _deadline = std::numeric_limits<std::int64_t>::max();
    HttpServer::Loop& _loop;
    std::string _peer;
    boost::beast::flat_buffer _buffer;
    std::optional<boost::beast::http::request_parser<boost::beast::http::empty_body>> _parser;
    /// The answer being written: status line and headers, then the body.
    std::string _head;
    std::string _body;
    int _status = 0;
    bool _writing = false;
    /// Ends the wait for a request once the server stops.
    std::optional<boost::asio::steady_timer> _stopTimer;
    std::optional<std::list<HttpSession*>::iterator> _idleEntry;
    /// Holds this connection's entry of the loop's idle list while it is busy: moved between
    /// the two, the entry is made once, not on every request.
    std::list<HttpSession*> _idleNode{this};
    std::int64_t _idleSince = 0;
    std::chrono::steady_clock::time_point _began;
    std::string _logClient;
    std::string _logMethod;
    std::string _logTarget;
};

}  // namespace server
