#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"

namespace engine {

/// An ordered list of calls to member functions of scene objects, as a scene's data binds them
/// to a control (a button's on-click list). Invoke runs the calls bound when it began, in
/// binding order; a call whose receiver has been destroyed is skipped.
///
/// A call may carry one bound argument. An argument that is a scene object (`GameObject&`,
/// `Image&`, `GameObject*`, …) is held by a Ref: a call taking a reference is skipped once that
/// object is destroyed, one taking a pointer gets nullptr. Any other argument is copied.
class HandlerList {
public:
    template <class R>
    void Add(R& receiver, void (std::type_identity_t<R>::*handler)()) {
        R* raw = &receiver;
        _calls.push_back({Ref<R>(receiver), [raw, handler] { (raw->*handler)(); }});
    }

    template <class R, class A, class V>
    void Add(R& receiver, void (std::type_identity_t<R>::*handler)(A), V&& argument) {
        R* raw = &receiver;
        _calls.push_back(
            {Ref<R>(receiver), BindArgument<A>(raw, handler, std::forward<V>(argument))});
    }

    /// Runs a snapshot of the list, so calls bound or removed meanwhile change only later runs.
    void Invoke() const;
    void Clear() { _calls.clear(); }
    std::size_t Count() const { return _calls.size(); }

private:
    struct Call {
        Ref<Object> Receiver;
        std::function<void()> Run;
    };

    template <class A, class R, class V>
    static std::function<void()> BindArgument(R* raw, void (R::*handler)(A), V&& argument) {
        using Plain = std::remove_cvref_t<A>;
        if constexpr (std::is_lvalue_reference_v<A> && std::is_base_of_v<Object, Plain>) {
            Ref<std::remove_reference_t<A>> target(argument);
            return [raw, handler, target] {
                if (target) {
                    (raw->*handler)(*target);
                }
            };
        } else if constexpr (std::is_pointer_v<Plain> &&
                             std::is_base_of_v<Object, std::remove_pointer_t<Plain>>) {
            Ref<std::remove_pointer_t<Plain>> target(argument);
            return [raw, handler, target] { (raw->*handler)(target.Get()); };
        } else {
            return [raw, handler, stored = Plain(std::forward<V>(argument))] {
                (raw->*handler)(stored);
            };
        }
    }

    std::vector<Call> _calls;
};

}  // namespace engine
