#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/HttpLimits.h"
#include "engine/HttpTransport.h"

struct emscripten_fetch_t;

namespace platform::web {

/// HTTP GETs over the browser's fetch (XMLHttpRequest underneath): they run beside the page's
/// frames and finish between them, so Poll never waits. The browser enforces its own rules
/// over them: another origin answers only with CORS headers that let this page read it.
class FetchHttpTransport : public engine::HttpTransport {
public:
    explicit FetchHttpTransport(engine::HttpLimits limits = {});
    FetchHttpTransport(const FetchHttpTransport&) = delete;
    FetchHttpTransport& operator=(const FetchHttpTransport&) = delete;
    ~FetchHttpTransport() override;

    engine::HttpRequestId Get(const std::string& url) override;
    void Poll() override;
    std::optional<engine::HttpResult> TakeResult(engine::HttpRequestId id) override;
    void Cancel(engine::HttpRequestId id) override;

private:
    static void OnFinished(emscripten_fetch_t* fetch);
    void Finish(emscripten_fetch_t& fetch);

    engine::HttpLimits _limits;
    std::map<engine::HttpRequestId, emscripten_fetch_t*> _running;
    std::map<engine::HttpRequestId, engine::HttpResult> _finished;
    engine::HttpRequestId _nextId = 1;
};

}  // namespace platform::web
