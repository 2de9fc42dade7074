#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/Check.h"
#include "engine/Object.h"

namespace engine {

/// A non-owning handle to an Object that goes dead when its target is destroyed. A dead or
/// empty Ref is "no live object": it compares false, Get() returns nullptr, and dereferencing
/// it throws BrokenSceneError instead of touching freed memory.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target), _token(target ? target->Token() : nullptr) {}
    Ref(T& target) : Ref(&target) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : _target(other.Raw()), _token(other.RawToken()) {}

    bool IsLive() const { return _token && _token->Alive; }
    explicit operator bool() const { return IsLive(); }

    T* Get() const { return IsLive() ? _target : nullptr; }

    T* operator->() const { return &Deref(); }
    T& operator*() const { return Deref(); }

    /// Same target, live or not (a dead handle still names the object it pointed at).
    bool operator==(const Ref& other) const { return _target == other._target; }
    bool operator==(const T* other) const { return IsLive() && _target == other; }

    /// The pointer as stored, without the liveness check; for conversions and identity only.
    T* Raw() const { return _target; }
    const std::shared_ptr<const LifeToken>& RawToken() const { return _token; }

private:
    T& Deref() const {
        Check(IsLive(),
              [] { return std::string("no live ") + typeid(T).name() + " behind this reference"; });
        return *_target;
    }

    T* _target = nullptr;
    std::shared_ptr<const LifeToken> _token;
};

}  // namespace engine
