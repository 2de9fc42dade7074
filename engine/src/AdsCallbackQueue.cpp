/*
 * Runs posted calls in order when asked, skipping those whose receiver has died; calls posted
 * meanwhile wait for the next delivery.
 */
#include "engine/AdsCallbackQueue.h"

#include <utility>

namespace engine {

void AdsCallbackQueue::Post(std::function<void()> call) {
    if (call) {
        _calls.push_back({nullptr, std::move(call)});
    }
}

void AdsCallbackQueue::Deliver() {
    for (const Call& call : std::exchange(_calls, {})) {
        if (!call.Receiver || call.Receiver->Alive) {
            call.Run();
        }
    }
}

}  // namespace engine
