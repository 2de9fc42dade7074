#include "platform/http/CurlHttpTransport.h"

#include <utility>

#include "CurlWorker.h"

namespace platform::http {

CurlHttpTransport::CurlHttpTransport(HttpLimits limits) : _limits(limits) {
}

CurlHttpTransport::~CurlHttpTransport() = default;

// The worker, and with it libcurl and its TLS library, start with the first request unless the
// runner started it earlier (the window does after its first frame): a run that asks for
// nothing spends neither the time nor the memory nor a thread, and libcurl loads on the worker.
engine::HttpRequestId CurlHttpTransport::Get(const std::string& url) {
    const engine::HttpRequestId id = _nextId++;
    StartWorker();
    _running.insert(id);
    _worker->Start(id, url);
    return id;
}

void CurlHttpTransport::StartWorker() {
    if (!_worker) {
        _worker = std::make_unique<CurlWorker>(_limits);
    }
}

// Results finished on the worker become visible here only, in the routines phase, so a
// request's result always arrives in a later frame than the request.
void CurlHttpTransport::Poll() {
    if (!_worker) {
        return;
    }
    for (auto& [id, result] : _worker->TakeFinished()) {
        if (_running.erase(id) > 0) {
            _results.insert_or_assign(id, std::move(result));
        }
    }
}

std::optional<engine::HttpResult> CurlHttpTransport::TakeResult(engine::HttpRequestId id) {
    const auto found = _results.find(id);
    if (found == _results.end()) {
        return std::nullopt;
    }
    auto result = std::move(found->second);
    _results.erase(found);
    return result;
}

void CurlHttpTransport::Cancel(engine::HttpRequestId id) {
    _results.erase(id);
    if (_running.erase(id) > 0) {
        _worker->Cancel(id);
    }
}

}  // namespace platform::http
