#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Object.h"

namespace engine {

/// The callbacks an ads SDK owes, kept until the next frame delivers them. A callback to a
/// listener that is a scene object (a component) is dropped if that object is destroyed first.
class AdsCallbackQueue {
public:
    /// Queues `call` of `listener`.
    template <class Listener>
    void PostTo(Listener& listener, std::function<void(Listener&)> call) {
        const auto* object = dynamic_cast<const Object*>(&listener);
        _calls.push_back({object ? object->Token() : nullptr,
                          [&listener, call = std::move(call)] { call(listener); }});
    }
    /// Queues `call`; an empty one is not queued.
    void Post(std::function<void()> call);

    /// Runs the callbacks queued so far, oldest first; callbacks they queue wait for the next
    /// delivery.
    void Deliver();
    bool Empty() const { return _calls.empty(); }

private:
    struct Call {
        std::shared_ptr<const LifeToken> Receiver;
        std::function<void()> Run;
    };

    std::vector<Call> _calls;
};

}  // namespace engine
