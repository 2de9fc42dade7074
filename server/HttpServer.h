#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/RequestHandler.h"

namespace server {

struct HttpLimits {
    /// Request line and headers together.
    std::size_t HeaderBytes = 8 * 1024;
    /// A connection that has not sent a whole request this long after it connected or after its
    /// last answer is closed: slow senders and idle keep-alive connections alike.
    double RequestSeconds = 10;
};

/// HTTP/1.1 with keep-alive in front of a RequestHandler: one event loop per thread, the
/// listening socket handing connections to the loops in turn.
class HttpServer {
public:
    /// Binds `host`:`port` (port 0: any free one). Throws std::system_error when it cannot.
    HttpServer(RequestHandler& handler, const std::string& host, std::uint16_t port, int threads,
               HttpLimits limits = {});
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    /// The bound port.
    std::uint16_t Port() const;

    /// Serves until Stop(), or SIGTERM or SIGINT when `stopOnSignals`. Requests in flight are
    /// answered, then their connections close.
    void Run(bool stopOnSignals);

    /// Stops accepting and winds the connections down; safe from any thread.
    void Stop();

    struct Loop;

private:
    void Accept();

    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace server
