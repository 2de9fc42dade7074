#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

/// How a finished GET ended. It failed exactly when Error is not empty: no response arrived
/// (Error is the transport's reason) or the status was 400 or more (Error is the status code, a
/// blank and the status reason, such as "404 Not Found").
struct HttpResult {
    /// The HTTP status; 0 when no response arrived.
    int Status = 0;
    std::string Body;
    std::string Error;
};

/// Names a request of one transport; 0 names none.
using HttpRequestId = std::uint64_t;

/// The network backend: HTTP GET requests that run while frames go on; platform/ provides it.
/// No call may block: a request to a dead or silent host ends by the transport's time limits.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;

    /// Starts a GET of `url` without a body or extra headers; it finishes during a later Poll.
    virtual HttpRequestId Get(const std::string& url) = 0;
    /// Moves the running requests on without waiting; called once a frame.
    virtual void Poll() = 0;
    /// The result of a finished request, handed out once; nothing while it runs or for an id it
    /// does not know.
    virtual std::optional<HttpResult> TakeResult(HttpRequestId id) = 0;
    /// Abandons a request: its transfer stops and its result is never handed out.
    virtual void Cancel(HttpRequestId id) = 0;
};

}  // namespace engine
