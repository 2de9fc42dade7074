#pragma once

#include <string>

namespace server {

/// An HTTP request as the handler sees it: no headers or body are needed.
struct Request {
    std::string Method = "GET";
    /// The raw request-target, still escaped: "/lb/<code>/pipe/0/10".
    std::string Target;
    /// The peer's address as text ("203.0.113.7", "::1").
    std::string ClientAddress = "127.0.0.1";
};

}  // namespace server
