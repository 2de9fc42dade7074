#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>
#include <vector>

namespace engine {

/// An ordered list of (receiver, member-function handler) subscriptions.
/// Subscribe appends; Unsubscribe removes the last equal pair; Raise calls the handlers that were
/// subscribed when the raise began, in order, synchronously. Handlers are member functions called
/// through the object, so a virtual handler dispatches to the receiver's override. The receiver's
/// type alone names the class, so a handler inherited from a base class can be passed as well.
template <class... Args>
class Event {
public:
    template <class R>
    void Subscribe(R& receiver, void (std::type_identity_t<R>::*handler)(Args...)) {
        _subscriptions.push_back(MakeSubscription(receiver, handler));
    }

    /// Removes the last subscription equal to (receiver, handler); nothing if there is none.
    template <class R>
    void Unsubscribe(R& receiver, void (std::type_identity_t<R>::*handler)(Args...)) {
        const Subscription key = MakeSubscription(receiver, handler);
        const auto last = std::find(_subscriptions.rbegin(), _subscriptions.rend(), key);
        if (last != _subscriptions.rend()) {
            _subscriptions.erase(std::next(last).base());
        }
    }

    /// Calls a snapshot of the list, so handlers that (un)subscribe change only later raises.
    void Raise(Args... args) const {
        const std::vector<Subscription> snapshot = _subscriptions;
        for (const Subscription& subscription : snapshot) {
            subscription.Invoke(subscription, args...);
        }
    }

    std::size_t SubscriptionCount() const { return _subscriptions.size(); }

private:
    // Big enough for a member-function pointer under the Itanium and MSVC ABIs.
    using HandlerBytes = std::array<unsigned char, 4 * sizeof(void*)>;

    struct Subscription {
        void* Receiver = nullptr;
        HandlerBytes Handler{};
        void (*Invoke)(const Subscription&, Args...) = nullptr;

        bool operator==(const Subscription&) const = default;
    };

    template <class R>
    static Subscription MakeSubscription(R& receiver, void (R::*handler)(Args...)) {
        using Handler = void (R::*)(Args...);
        static_assert(sizeof(Handler) <= sizeof(HandlerBytes));
        Subscription subscription;
        subscription.Receiver = &receiver;
        std::memcpy(subscription.Handler.data(), &handler, sizeof(Handler));
        subscription.Invoke = &InvokeMember<R>;
        return subscription;
    }

    template <class R>
    static void InvokeMember(const Subscription& subscription, Args... args) {
        using Handler = void (R::*)(Args...);
        Handler handler;
        std::memcpy(&handler, subscription.Handler.data(), sizeof(Handler));
        (static_cast<R*>(subscription.Receiver)->*handler)(args...);
    }

    std::vector<Subscription> _subscriptions;
};

}  // namespace engine
