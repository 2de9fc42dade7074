#pragma once

#include <memory>

namespace engine {

/// Liveness flag shared between an object and the handles that point at it; it outlives the
/// object so a handle can still ask after the object is gone.
struct LifeToken {
    bool Alive = true;
};

/// Base of everything a Ref<T> can point at (game objects and components).
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { _token->Alive = false; }

    /// False from the moment the object is destroyed, before its memory is released.
    bool IsLive() const { return _live; }

    const std::shared_ptr<const LifeToken>& Token() const { return _readToken; }

protected:
    void MarkDestroyed() {
        _live = false;
        _token->Alive = false;
    }

private:
    // The token's flag, kept beside the object too: asking the object then reads no other
    // memory, and every frame step asks it of every component.
    bool _live = true;
    std::shared_ptr<LifeToken> _token = std::make_shared<LifeToken>();
    std::shared_ptr<const LifeToken> _readToken = _token;
};

}  // namespace engine
