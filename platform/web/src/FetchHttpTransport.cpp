#include "platform/web/FetchHttpTransport.h"

#include <emscripten/fetch.h>

#include <cstring>

#include "engine/HttpStatusError.h"
#include "engine/TextFile.h"

namespace platform::web {

namespace {

constexpr int kFirstFailingStatus = 400;

}  // namespace

FetchHttpTransport::FetchHttpTransport(engine::HttpLimits limits) : _limits(limits) {
}

// Closing a running fetch calls its error handler at once; the request is no longer listed
// then, so nothing is kept of it.
FetchHttpTransport::~FetchHttpTransport() {
    auto running = std::move(_running);
    _running.clear();
    for (const auto& [id, fetch] : running) {
        emscripten_fetch_close(fetch);
    }
}

engine::HttpRequestId FetchHttpTransport::Get(const std::string& url) {
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // The browser has no separate connect limit: the whole request gets the longer one.
    attributes.timeoutMSecs = static_cast<unsigned>(_limits.RequestTimeout * 1000.0f);
    attributes.onsuccess = &FetchHttpTransport::OnFinished;
    attributes.onerror = &FetchHttpTransport::OnFinished;
    attributes.userData = this;
    const engine::HttpRequestId id = _nextId++;
    // The fetch may end inside this call (a URL the browser refuses at once), so it is listed
    // under its id first.
    _running[id] = nullptr;
    emscripten_fetch_t* fetch = emscripten_fetch(&attributes, url.c_str());
    if (const auto entry = _running.find(id); entry != _running.end()) {
        entry->second = fetch;
    } else {
        emscripten_fetch_close(fetch);
    }
    return id;
}

// The browser finishes requests between frames; there is nothing to move on here.
void FetchHttpTransport::Poll() {
}

std::optional<engine::HttpResult> FetchHttpTransport::TakeResult(engine::HttpRequestId id) {
    const auto found = _finished.find(id);
    if (found == _finished.end()) {
        return std::nullopt;
    }
    engine::HttpResult result = std::move(found->second);
    _finished.erase(found);
    return result;
}

void FetchHttpTransport::Cancel(engine::HttpRequestId id) {
    _finished.erase(id);
    const auto found = _running.find(id);
    if (found == _running.end()) {
        return;
    }
    emscripten_fetch_t* fetch = found->second;
    _running.erase(found);
    if (fetch) {
        emscripten_fetch_close(fetch);
    }
}

void FetchHttpTransport::OnFinished(emscripten_fetch_t* fetch) {
    static_cast<FetchHttpTransport*>(fetch->userData)->Finish(*fetch);
}

// No response at all (refused, unreachable, timed out, blocked by the browser) is status 0;
// a failing status keeps its body as curl's transport does.
void FetchHttpTransport::Finish(emscripten_fetch_t& fetch) {
    auto entry = _running.begin();
    while (entry != _running.end() && entry->second != &fetch && entry->second != nullptr) {
        ++entry;
    }
    if (entry == _running.end()) {
        return;  // cancelled: its close calls here with the request already gone
    }
    const engine::HttpRequestId id = entry->first;
    const bool closeHere = entry->second != nullptr;
    _running.erase(entry);
    engine::HttpResult result;
    result.Status = fetch.status;
    if (fetch.status == 0) {
        result.Error =
            "no response (the server cannot be reached, took too long, or the "
            "browser blocked the request)";
    } else if (fetch.numBytes > _limits.MaxBodyBytes) {
        // The browser has read it all by now; the game keeps none of it.
        result.Error =
            "the answer is larger than " + engine::SizeText(_limits.MaxBodyBytes) + "; not read";
    } else {
        result.Body.assign(fetch.data, static_cast<std::size_t>(fetch.numBytes));
        if (fetch.status >= kFirstFailingStatus) {
            result.Error = engine::HttpStatusError(fetch.status, fetch.statusText);
        }
    }
    _finished[id] = std::move(result);
    if (closeHere) {
        emscripten_fetch_close(&fetch);
    }
}

}  // namespace platform::web
