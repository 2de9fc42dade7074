/*
 * Starts GET requests through an optional transport and completes them from Poll, which has to be
 * called repeatedly. Each running entry shares its State with the HttpRequest handed out; Finish
 * stores the outcome there and tells Poll to drop the entry.
 */
#include "engine/HttpClient.h"

#include <algorithm>

namespace engine {

HttpClient::~HttpClient() {
    if (_transport) {
        for (const Running& running : _running) {
            _transport->Cancel(running.Id);
        }
    }
}

HttpRequest HttpClient::Get(const std::string& url) {
    auto state = std::make_shared<HttpRequest::State>();
    // Without a transport the request is still queued, and fails in the next Poll.
    const HttpRequestId id = _transport ? _transport->Get(url) : 0;
    _running.push_back({id, state});
    return HttpRequest(std::move(state));
}

void HttpClient::Poll() {
    if (_running.empty()) {
        return;
    }
    if (_transport) {
        _transport->Poll();
    }
    std::erase_if(_running, [this](Running& running) { return Finish(running); });
}

// True when the transfer is over for the client: finished, or abandoned by its awaiter.
bool HttpClient::Finish(Running& running) {
    if (!_transport) {
        running.State->Result.Error = "no network";
        running.State->Done = true;
        return true;
    }
    // A count of one means only this entry still holds the state, so nobody could read the result.
    if (running.State.use_count() == 1) {
        _transport->Cancel(running.Id);
        return true;
    }
    auto result = _transport->TakeResult(running.Id);
    if (!result) {
        return false;
    }
    running.State->Result = std::move(*result);
    running.State->Done = true;
    return true;
}

}  // namespace engine
