#pragma once

namespace engine {

/// Time limits of one request of an HttpTransport, in seconds.
struct HttpLimits {
    /// To have a connection (TCP, and TLS for https).
    float ConnectTimeout = 3.0f;
    /// For the whole request, from its start to the last byte of the response.
    float RequestTimeout = 8.0f;
};

}  // namespace engine
