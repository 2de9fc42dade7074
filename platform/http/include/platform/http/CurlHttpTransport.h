#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/HttpLimits.h"
#include "engine/HttpTransport.h"

namespace platform::http {

class CurlWorker;

using HttpLimits = engine::HttpLimits;

/// HTTP and HTTPS GETs on libcurl's multi interface, run by a worker thread of the transport
/// (started with the first request), so that loading the certificate store and TLS handshakes
/// never hold up a frame; Poll collects what finished without waiting. HTTPS certificates are
/// checked against the system's store. libcurl is loaded by the worker; where it cannot be
/// loaded, or would resolve host names synchronously, every request fails with that reason.
class CurlHttpTransport : public engine::HttpTransport {
public:
    explicit CurlHttpTransport(HttpLimits limits = {});
    CurlHttpTransport(const CurlHttpTransport&) = delete;
    CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;
    ~CurlHttpTransport() override;

    engine::HttpRequestId Get(const std::string& url) override;
    /// Starts the worker, and with it the loading of libcurl, ahead of the first request: its
    /// mapping of some thirty libraries slows the process's other threads while it lasts, which
    /// a moment with nothing to show hides better than the frame a request is made in.
    void StartWorker();
    void Poll() override;
    std::optional<engine::HttpResult> TakeResult(engine::HttpRequestId id) override;
    void Cancel(engine::HttpRequestId id) override;

private:
    HttpLimits _limits;
    std::unique_ptr<CurlWorker> _worker;
    // Asked for and neither finished nor cancelled; finished and not taken yet.
    std::unordered_set<engine::HttpRequestId> _running;
    std::unordered_map<engine::HttpRequestId, engine::HttpResult> _results;
    engine::HttpRequestId _nextId = 1;
};

}  // namespace platform::http
