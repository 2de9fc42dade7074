#include "server/HttpSession.h"

#include <algorithm>

#include "server/RequestLog.h"

namespace server {
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

void SetHeaders(http::response<http::string_body>& message, const Response& response) {
    message.set(http::field::server, "leaderboard-server");
    message.set(http::field::content_type, response.ContentType);
    message.set(http::field::cache_control, response.CacheControl);
    message.set("X-Content-Type-Options", "nosniff");
    if (!response.RetryAfter.empty()) {
        message.set(http::field::retry_after, response.RetryAfter);
    }
    for (const auto& [name, value] : response.Headers) {
        message.set(name, value);
    }
}

}  // namespace

HttpSession::HttpSession(boost::asio::ip::tcp::socket socket, HttpServer::Loop& loop,
                         RequestHandler& handler, const HttpLimits& limits)
    : _stream(std::move(socket)), _loop(loop), _handler(handler), _limits(limits) {
    beast::error_code ignored;
    const auto peer = _stream.socket().remote_endpoint(ignored);
    _client = ignored ? "unknown" : peer.address().to_string();
    _stream.socket().set_option(boost::asio::ip::tcp::no_delay(true), ignored);
    _loop.Sessions.push_back(this);
}

HttpSession::~HttpSession() {
    std::erase(_loop.Sessions, this);
}

void HttpSession::Start() {
    ReadRequest();
}

void HttpSession::Shutdown() {
    if (!_writing) {
        Close();
    }
}

void HttpSession::ReadRequest() {
    _parser.emplace();
    _parser->header_limit(static_cast<std::uint32_t>(_limits.HeaderBytes));
    _stream.expires_after(
        std::chrono::milliseconds(static_cast<long long>(_limits.RequestSeconds * 1000)));
    http::async_read(
        _stream, _buffer, *_parser,
        [self = shared_from_this()](beast::error_code error, std::size_t) { self->OnRead(error); });
}

void HttpSession::OnRead(beast::error_code error) {
    if (error == http::error::end_of_stream || error == beast::error::timeout ||
        error == boost::asio::error::operation_aborted || _loop.Stopping) {
        Close();
        return;
    }
    _began = std::chrono::steady_clock::now();
    if (error) {
        const bool tooLarge = error == http::error::header_limit;
        Answer(tooLarge ? 431 : 400, "-", "-",
               Response::Text(tooLarge ? 431 : 400,
                              tooLarge ? "request header too large" : "bad request"),
               false);
        return;
    }
    const auto& message = _parser->get();
    Request request;
    request.Method = std::string(message.method_string());
    request.Target = std::string(message.target());
    request.ClientAddress = _client;
    request.AcceptEncoding = std::string(message[http::field::accept_encoding]);
    request.Origin = std::string(message[http::field::origin]);
    Response response = _handler.Handle(request);
    Answer(response.Status, std::move(request.Method), std::move(request.Target),
           std::move(response), message.keep_alive());
}

void HttpSession::Answer(int status, std::string method, std::string target, Response response,
                         bool keepAlive) {
    _response = {};
    _response.version(11);
    _response.result(static_cast<unsigned>(status));
    SetHeaders(_response, response);
    const bool head = method == "HEAD";
    _response.body() = std::move(response.Body);
    _response.keep_alive(keepAlive && !_loop.Stopping);
    _response.prepare_payload();
    if (head) {
        _response.body().clear();
    }
    _logMethod = std::move(method);
    _logTarget = std::move(target);
    _writing = true;
    http::async_write(
        _stream, _response,
        [self = shared_from_this(), keepAlive = _response.keep_alive()](
            beast::error_code error, std::size_t) { self->OnWritten(error, keepAlive); });
}

void HttpSession::OnWritten(beast::error_code error, bool keepAlive) {
    _writing = false;
    const double milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _began)
            .count();
    RequestLog::Write(RequestLog::Line(_client, _logMethod, _logTarget, _response.result_int(),
                                       _response.body().size(), milliseconds));
    if (error || !keepAlive || _loop.Stopping) {
        Close();
        return;
    }
    ReadRequest();
}

void HttpSession::Close() {
    beast::error_code ignored;
    _stream.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
    _stream.socket().close(ignored);
}

}  // namespace server
