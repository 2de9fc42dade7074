#pragma once

#include <cstddef>

namespace engine {

/// Time limits of one request of an HttpTransport, in seconds.
struct HttpLimits {
    /// To have a connection (TCP, and TLS for https).
    float ConnectTimeout = 3.0f;
    /// For the whole request, from its start to the last byte of the response.
    float RequestTimeout = 8.0f;
    /// The most of a response's body that is read; a longer one fails the request there, so a
    /// hostile service cannot fill the memory. The game's answers are a few hundred bytes.
    std::size_t MaxBodyBytes = 64u << 10;
};

}  // namespace engine
