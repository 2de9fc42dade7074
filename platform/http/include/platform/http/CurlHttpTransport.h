#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/HttpLimits.h"
#include "engine/HttpTransport.h"

namespace platform::http {

using HttpLimits = engine::HttpLimits;

/// HTTP and HTTPS GETs on libcurl's multi interface: Poll moves every transfer on without
/// waiting; names resolve on curl's own threads. HTTPS certificates are checked against the
/// system's store.
class CurlHttpTransport : public engine::HttpTransport {
public:
    /// Throws std::runtime_error when this libcurl would resolve names on the calling thread,
    /// which could stall a frame.
    explicit CurlHttpTransport(HttpLimits limits = {});
    CurlHttpTransport(const CurlHttpTransport&) = delete;
    CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;
    ~CurlHttpTransport() override;

    engine::HttpRequestId Get(const std::string& url) override;
    void Poll() override;
    std::optional<engine::HttpResult> TakeResult(engine::HttpRequestId id) override;
    void Cancel(engine::HttpRequestId id) override;

private:
    struct Transfer;

    bool Started();
    void Finish(Transfer& transfer, int code);

    HttpLimits _limits;
    void* _multi = nullptr;  // CURLM*, kept out of this header
    std::unordered_map<engine::HttpRequestId, std::unique_ptr<Transfer>> _transfers;
    engine::HttpRequestId _nextId = 1;
};

}  // namespace platform::http
