#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/asio/ip/tcp.hpp>

#include "server/Request.h"
#include "server/Response.h"
#include "server/TrustedProxies.h"

namespace server {

struct HttpLimits {
    /// Request line and headers together.
    std::size_t HeaderBytes = 8 * 1024;
    /// A connection that has not sent a whole request this long after it connected or after its
    /// last answer is closed: slow senders and idle keep-alive connections alike.
    double RequestSeconds = 10;
    /// Open connections at most. A new one past it takes the place of the connection idle
    /// longest, and is refused only when every connection is busy with a request.
    std::size_t MaxConnections = 1000;
};

/// One answered request, as the access log and the metrics see it.
struct HttpExchange {
    /// The event loop that answered, 0 to threads - 1.
    std::size_t Loop = 0;
    std::string_view Client;
    std::string_view Method;
    std::string_view Target;
    int Status = 0;
    /// The body sent (none for HEAD).
    std::string_view Body;
    double Seconds = 0;
};

using HttpHandler = std::function<Response(const Request&)>;
/// Called on the answering loop's thread once an answer is out; must not block.
using HttpObserver = std::function<void(const HttpExchange&)>;
/// Whether answering a request for `target` may wait (on a store's commit or round trip).
using HttpMayBlock = std::function<bool(std::string_view target)>;
/// Answers on the thread of the event loop `loop` without blocking it: calls `answer` there
/// once, at once or later.
using HttpLoopHandler = std::function<void(Request, boost::asio::io_context& loop,
                                           std::function<void(Response)> answer)>;

/// What the server hands its connections besides the handler.
struct HttpWiring {
    /// Whose forwarding headers are read.
    TrustedProxies Proxies;
    HttpObserver Observer;
    /// Requests for which this holds run on threads of their own, so a loop never waits and
    /// requests that wait together (SQLite adds sharing a commit) do so in parallel.
    HttpMayBlock MayBlock;
    int BlockingThreads = 0;
    /// When set, answers the requests that do not go to the blocking threads in place of the
    /// handler, so that those waiting on a store wait on the loop together.
    HttpLoopHandler OnLoop;
};

/// HTTP/1.1 with keep-alive in front of a request handler: one event loop per thread, the
/// listening socket handing connections to the loops in turn.
class HttpServer {
public:
    /// Binds `host`:`port` (port 0: any free one). Throws std::system_error when it cannot.
    HttpServer(HttpHandler handler, const std::string& host, std::uint16_t port, int threads,
               HttpLimits limits = {}, HttpWiring wiring = {});
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    /// The bound port.
    std::uint16_t Port() const;

    std::size_t OpenConnections() const;

    /// Serves until Stop(), or SIGTERM or SIGINT when `stopOnSignals`; then `onHangup` runs on
    /// each SIGHUP. Every request already received is answered, then the connections close.
    void Run(bool stopOnSignals, std::function<void()> onHangup = {});

    /// Stops accepting and winds the connections down; safe from any thread.
    void Stop();

    struct Loop;
    struct Shared;

private:
    void Accept();
    void OnAccepted(boost::system::error_code error, boost::asio::ip::tcp::socket socket);
    void AcceptLater();
    void Place(boost::asio::ip::tcp::socket socket);
    /// Takes the connections already waiting in the listen queue, so a request that arrived
    /// just before the stop is still answered.
    void DrainBacklog();
    void WaitForSignal(std::function<void()> onHangup);

    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace server
