#pragma once

#include <memory>
#include <utility>

#include "engine/HttpTransport.h"
#include "engine/Routine.h"

namespace engine {

/// A GET started by the world's HttpClient, awaited by a routine:
/// `const HttpResult result = co_await GetWorld().Http().Get(url);`
/// The routine resumes in the routine phase of the first later frame that finds it finished.
class HttpRequest {
public:
    /// What the client fills in when the transfer finishes; shared with the client, which drops
    /// the transfer once no request holds it any more.
    struct State {
        bool Done = false;
        HttpResult Result;
    };

    explicit HttpRequest(std::shared_ptr<State> state) : _state(std::move(state)) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept {
        WaitForSignal(_state->Done).await_suspend(handle);
    }
    HttpResult await_resume() const { return _state->Result; }

private:
    std::shared_ptr<State> _state;
};

}  // namespace engine
