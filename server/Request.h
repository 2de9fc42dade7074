#pragma once

#include <string>

namespace server {

/// An HTTP request as the handler sees it: the few headers it reads, no body.
struct Request {
    std::string Method = "GET";
    /// The raw request-target, still escaped: "/lb/<code>/pipe/0/10".
    std::string Target;
    /// The peer's address as text ("203.0.113.7", "::1").
    std::string ClientAddress = "127.0.0.1";
    /// The Accept-Encoding header as sent, empty when absent.
    std::string AcceptEncoding;
    /// The Origin header as sent, empty when absent.
    std::string Origin;
};

}  // namespace server
