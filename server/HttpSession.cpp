#include "server/HttpSession.h"

#include <algorithm>
#include <array>
#include <boost/asio/write.hpp>
#include <charconv>

namespace server {
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

/// A large answer (the web game's files) reaches a slow phone whole: its write has the request's
/// time plus its size at a rate that any real client exceeds.
constexpr double SlowestClientBytesPerSecond = 16 * 1024;
/// How long a stopping server still waits for the rest of a request whose first bytes it has.
constexpr std::chrono::seconds StopGrace{1};
/// How long it waits on a connection that showed no bytes: ones the loop has taken from the
/// socket but not yet handed over are not seen, and this lets them arrive.
constexpr std::chrono::milliseconds QuietStopGrace{100};

void AppendHeader(std::string& head, std::string_view name, std::string_view value) {
    head += name;
    head += ": ";
    head += value;
    head += "\r\n";
}

/// The status line and headers, written straight into the session's own buffer: every answer
/// writes one, and a general header container costs several times the bytes it produces.
void WriteHead(std::string& head, const Response& response, std::size_t bodyBytes, bool keepAlive) {
    const auto status = static_cast<unsigned>(response.Status);
    const auto reason = http::obsolete_reason(static_cast<http::status>(status));
    char number[24];
    head.assign("HTTP/1.1 ");
    head.append(number, std::to_chars(number, number + sizeof number, status).ptr);
    head += ' ';
    head.append(reason.data(), reason.size());
    head += "\r\n";
    AppendHeader(head, "Server", "leaderboard-server");
    AppendHeader(head, "Content-Type", response.ContentType);
    AppendHeader(head, "Cache-Control", response.CacheControl);
    AppendHeader(head, "X-Content-Type-Options", "nosniff");
    if (!response.RetryAfter.empty()) {
        AppendHeader(head, "Retry-After", response.RetryAfter);
    }
    for (const auto& [name, value] : response.Headers) {
        AppendHeader(head, name, value);
    }
    if (!keepAlive) {
        AppendHeader(head, "Connection", "close");
    }
    AppendHeader(
        head, "Content-Length",
        std::string_view(number, std::to_chars(number, number + sizeof number, bodyBytes).ptr));
    head += "\r\n";
}

std::int64_t NanosecondsOf(double seconds) {
    return static_cast<std::int64_t>(seconds * 1e9);
}

std::int64_t SteadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/// Every value of header `name`, in order, joined as one comma-separated list.
std::string Joined(const http::request<http::empty_body>& message, std::string_view name) {
    std::string joined;
    const auto [first, last] = message.equal_range(beast::string_view(name.data(), name.size()));
    for (auto field = first; field != last; ++field) {
        if (!joined.empty()) {
            joined += ',';
        }
        joined.append(field->value().data(), field->value().size());
    }
    return joined;
}

/// Only plain chunked framing is understood; any other transfer-coding leaves the body's end
/// unknown, so what follows cannot be trusted as a next request.
bool HasForeignTransferCoding(const http::request<http::empty_body>& message) {
    const auto codings = message.equal_range(http::field::transfer_encoding);
    if (codings.first == codings.second) {
        return false;
    }
    if (std::next(codings.first) != codings.second) {
        return true;
    }
    const auto field = codings.first->value();
    std::string_view value(field.data(), field.size());
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) {
        value.remove_prefix(1);
    }
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) {
        value.remove_suffix(1);
    }
    return !beast::iequals(beast::string_view(value.data(), value.size()), "chunked");
}

}  // namespace

void HttpServer::Loop::MakeRoom() {
    if (!Idle.empty()) {
        Idle.front()->Close();
    }
}

void HttpServer::Loop::WatchDeadlines() {
    if (Sweeping || Sessions.empty()) {
        return;
    }
    Sweeping = true;
    // A deadline is kept to within an eighth of the time a request has.
    const double seconds = std::clamp(Common.Limits.RequestSeconds / 8, 0.01, 1.0);
    Sweeper.expires_after(std::chrono::microseconds(static_cast<long long>(seconds * 1e6)));
    Sweeper.async_wait([this](boost::system::error_code error) {
        Sweeping = false;
        if (!error) {
            const std::int64_t now = SteadyNanoseconds();
            for (HttpSession* session : Sessions) {
                session->CloseIfOverdue(now);
            }
        }
        WatchDeadlines();
    });
}

void HttpServer::Loop::PublishOldestIdle() {
    OldestIdle.store(
        Idle.empty() ? std::numeric_limits<std::int64_t>::max() : Idle.front()->IdleSince(),
        std::memory_order_relaxed);
}

HttpSession::HttpSession(Socket socket, HttpServer::Loop& loop)
    : _socket(std::move(socket)), _loop(loop) {
    beast::error_code ignored;
    const auto peer = _socket.remote_endpoint(ignored);
    _peer = ignored ? "unknown" : peer.address().to_string();
    _socket.set_option(boost::asio::ip::tcp::no_delay(true), ignored);
    _loop.Sessions.push_back(this);
    _loop.WatchDeadlines();
}

HttpSession::~HttpSession() {
    MarkBusy();
    std::erase(_loop.Sessions, this);
    if (_loop.Sessions.empty()) {
        // Nothing left to watch: the loop can end without waiting for the next sweep.
        _loop.Sweeper.cancel();
    }
    _loop.Common.Open.fetch_sub(1, std::memory_order_relaxed);
}

void HttpSession::Start() {
    ReadRequest();
}

void HttpSession::Shutdown() {
    if (_writing) {
        return;
    }
    if (!_stopTimer) {
        _stopTimer.emplace(_socket.get_executor());
    }
    _stopTimer->expires_after(HasPendingBytes() ? std::chrono::milliseconds(StopGrace)
                                                : QuietStopGrace);
    _stopTimer->async_wait([self = shared_from_this()](beast::error_code error) {
        if (!error && !self->_writing && self->_idleEntry) {
            self->Close();
        }
    });
}

bool HttpSession::HasPendingBytes() {
    beast::error_code error;
    const std::size_t waiting = _socket.available(error);
    return _buffer.size() > 0 || (!error && waiting > 0);
}

void HttpSession::MarkIdle() {
    if (_idleEntry) {
        return;
    }
    _idleSince = SteadyNanoseconds();
    _idleEntry = _idleNode.begin();
    _loop.Idle.splice(_loop.Idle.end(), _idleNode, *_idleEntry);
    if (_loop.Idle.size() == 1) {
        _loop.PublishOldestIdle();
    }
}

void HttpSession::MarkBusy() {
    if (!_idleEntry) {
        return;
    }
    const bool front = *_idleEntry == _loop.Idle.begin();
    _idleNode.splice(_idleNode.end(), _loop.Idle, *_idleEntry);
    _idleEntry.reset();
    if (front) {
        _loop.PublishOldestIdle();
    }
}

void HttpSession::ReadRequest() {
    MarkIdle();
    _deadline = _idleSince + NanosecondsOf(_loop.Common.Limits.RequestSeconds);
    _parser.emplace();
    _parser->header_limit(static_cast<std::uint32_t>(_loop.Common.Limits.HeaderBytes));
    http::async_read(
        _socket, _buffer, *_parser,
        [self = shared_from_this()](beast::error_code error, std::size_t) { self->OnRead(error); });
    if (_loop.Stopping) {
        Shutdown();
    }
}

void HttpSession::OnRead(beast::error_code error) {
    MarkBusy();
    _deadline = std::numeric_limits<std::int64_t>::max();
    // Aborted: closed past its deadline or by a stop.
    if (error == http::error::end_of_stream || error == boost::asio::error::operation_aborted ||
        !_socket.is_open()) {
        Close();
        return;
    }
    _began = std::chrono::steady_clock::now();
    _logClient = _peer;
    if (error) {
        const bool tooLarge = error == http::error::header_limit;
        Answer("-", "-",
               Response::Text(tooLarge ? 431 : 400,
                              tooLarge ? "request header too large" : "bad request"),
               false);
        return;
    }
    const auto& message = _parser->get();
    if (HasForeignTransferCoding(message)) {
        Answer(std::string(message.method_string()), std::string(message.target()),
               Response::Text(400, "unsupported transfer-encoding"), false);
        return;
    }
    Request request = Incoming();
    _logClient = request.ClientAddress;
    const auto& common = _loop.Common;
    if (common.Pool != nullptr && common.Wiring.MayBlock(request.Target)) {
        HandleElsewhere(std::move(request), message.keep_alive());
        return;
    }
    if (common.Wiring.OnLoop) {
        HandleOnLoop(std::move(request), message.keep_alive());
        return;
    }
    Response response = HandleSafely(request);
    Answer(std::move(request.Method), std::move(request.Target), std::move(response),
           message.keep_alive());
}

void HttpSession::HandleElsewhere(Request request, bool keepAlive) {
    // The guard keeps the loop running until the answer is back; the session itself is only
    // ever touched, and let go, on its loop.
    boost::asio::post(
        *_loop.Common.Pool, [self = shared_from_this(), request = std::move(request), keepAlive,
                             guard = boost::asio::make_work_guard(_loop.Context)]() mutable {
            Response response = self->HandleSafely(request);
            auto& context = self->_loop.Context;
            boost::asio::post(context, [self = std::move(self), request = std::move(request),
                                        response = std::move(response), keepAlive]() mutable {
                self->Answer(std::move(request.Method), std::move(request.Target),
                             std::move(response), keepAlive);
            });
        });
}

void HttpSession::HandleOnLoop(Request request, bool keepAlive) {
    // Kept in the session's own strings, whose room serves every request of the connection.
    _logMethod = request.Method;
    _logTarget = request.Target;
    _loop.Common.Wiring.OnLoop(std::move(request), _loop.Context,
                               [self = shared_from_this(), keepAlive](Response response) {
                                   self->Reply(std::move(response), keepAlive);
                               });
}

Request HttpSession::Incoming() const {
    const auto& message = _parser->get();
    Request request;
    request.Method = std::string(message.method_string());
    request.Target = std::string(message.target());
    const TrustedProxies& proxies = _loop.Common.Wiring.Proxies;
    request.ClientAddress = proxies.Empty()
                                ? _peer
                                : proxies.Client(_peer, Joined(message, "X-Forwarded-For"),
                                                 Joined(message, "Forwarded"));
    request.AcceptEncoding = std::string(message[http::field::accept_encoding]);
    request.Origin = std::string(message[http::field::origin]);
    return request;
}

/// An unexpected failure answers this request alone, instead of ending the loop's thread.
Response HttpSession::HandleSafely(const Request& request) {
    try {
        return _loop.Common.Handler(request);
    } catch (const std::exception&) {
        return Response::Text(500, "internal error");
    }
}

void HttpSession::Answer(std::string method, std::string target, Response response,
                         bool keepAlive) {
    _logMethod = std::move(method);
    _logTarget = std::move(target);
    Reply(std::move(response), keepAlive);
}

void HttpSession::Reply(Response response, bool keepAlive) {
    // A stopping server still answers what it has received, and closes after the last of it.
    keepAlive = keepAlive && (!_loop.Stopping || HasPendingBytes());
    WriteHead(_head, response, response.Body.size(), keepAlive);
    _status = response.Status;
    _body = std::move(response.Body);
    if (_logMethod == "HEAD") {
        _body.clear();
    }
    _writing = true;
    _deadline = SteadyNanoseconds() +
                NanosecondsOf(_loop.Common.Limits.RequestSeconds +
                              static_cast<double>(_body.size()) / SlowestClientBytesPerSecond);
    boost::asio::async_write(
        _socket, std::array{boost::asio::buffer(_head), boost::asio::buffer(_body)},
        [self = shared_from_this(), keepAlive](beast::error_code error, std::size_t) {
            self->OnWritten(error, keepAlive);
        });
}

void HttpSession::OnWritten(beast::error_code error, bool keepAlive) {
    _writing = false;
    _deadline = std::numeric_limits<std::int64_t>::max();
    if (const auto& observe = _loop.Common.Wiring.Observer) {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - _began).count();
        observe(
            HttpExchange{_loop.Index, _logClient, _logMethod, _logTarget, _status, _body, seconds});
    }
    if (error || !keepAlive) {
        Close();
        return;
    }
    ReadRequest();
}

void HttpSession::Close() {
    MarkBusy();
    beast::error_code ignored;
    _socket.shutdown(Socket::shutdown_both, ignored);
    _socket.close(ignored);
}

void HttpSession::CloseIfOverdue(std::int64_t now) {
    if (_deadline <= now) {
        Close();
    }
}

}  // namespace server
