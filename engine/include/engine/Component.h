#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class Collider2D;
class GameObject;
class Transform;
class World;

/// Base of every scene component. The world calls the lifecycle hooks in the order of the
/// frame; each does nothing unless a component overrides it.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    bool Enabled() const { return _enabled; }
    /// Enabling or disabling runs the enable or disable step at once when the object is active.
    void SetEnabled(bool enabled);
    /// True when created, enabled and on an object that is active in the hierarchy. (Defined
    /// inline with GameObject: every frame step asks it of every component.)
    inline bool IsActiveAndEnabled() const;

    /// Order within each phase: lower runs first, ties run in creation order. Read once, when
    /// the component is created.
    virtual int ExecutionOrder() const { return 0; }

    /// Runs `routine` at once up to its first wait; it ends when finished, stopped or when this
    /// component is destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);

protected:
    /// Runs once, the first time the component's object is active in a built scene (for scene
    /// objects: after the whole scene is constructed, so lookups see all of it).
    virtual void OnCreate() {}
    /// Runs right after OnCreate and whenever the component or its object becomes enabled again.
    virtual void OnEnable() {}
    /// Runs once, in the first-frame phase of the first frame in which the component is enabled.
    virtual void Start() {}
    /// Runs every frame in the per-frame phase while enabled, after Start.
    virtual void Update() {}
    /// Runs every frame after the routines phase while enabled, after Start.
    virtual void LateUpdate() {}
    /// Runs when the component or its object stops being enabled, and before OnDestroy.
    virtual void OnDisable() {}
    /// Runs once when the component is destroyed (deferred destruction or scene unload), if it
    /// was created.
    virtual void OnDestroy() {}
    /// Runs after the physics step in which a trigger on this object and `other` began to
    /// overlap (or this object's collider and another object's trigger).
    virtual void OnTriggerBegin(Collider2D& other) { static_cast<void>(other); }
    /// Runs after every physics step in which that overlap lasts, the first one included.
    virtual void OnTriggerStay(Collider2D& other) { static_cast<void>(other); }
    /// Runs after the physics step in which that overlap ended, or one of the two colliders was
    /// disabled or destroyed.
    virtual void OnTriggerEnd(Collider2D& other) { static_cast<void>(other); }
    /// Runs, while active and enabled, when the application gains or loses the player's
    /// attention (window focus, or going to the background): World::SetApplicationFocus.
    virtual void OnApplicationFocus(bool hasFocus) { static_cast<void>(hasFocus); }

private:
    friend class GameObject;
    friend class Physics2D;
    friend class World;

    // The hooks that run every frame or physics step. The world skips those a component's class
    // leaves as Component's own empty ones.
    enum Hook : std::uint8_t {
        kUpdate = 1 << 0,
        kLateUpdate = 1 << 1,
        kTriggerBegin = 1 << 2,
        kTriggerStay = 1 << 3,
        kTriggerEnd = 1 << 4,
        kAllHooks = 0x1F,
    };

    template <class Member>
    static constexpr bool kOwnHook = std::is_same_v<Member, void (Component::*)()> ||
                                     std::is_same_v<Member, void (Component::*)(Collider2D&)>;

    // The hooks T may override. A hook T names with Component's own type is the empty one; a hook
    // T does not let us name (overridden as protected or private) counts as overridden.
    template <class T>
    static constexpr std::uint8_t HooksOf() {
        std::uint8_t hooks = kAllHooks;
        if constexpr (requires { requires kOwnHook<decltype(&T::Update)>; }) {
            hooks &= ~kUpdate;
        }
        if constexpr (requires { requires kOwnHook<decltype(&T::LateUpdate)>; }) {
            hooks &= ~kLateUpdate;
        }
        if constexpr (requires { requires kOwnHook<decltype(&T::OnTriggerBegin)>; }) {
            hooks &= ~kTriggerBegin;
        }
        if constexpr (requires { requires kOwnHook<decltype(&T::OnTriggerStay)>; }) {
            hooks &= ~kTriggerStay;
        }
        if constexpr (requires { requires kOwnHook<decltype(&T::OnTriggerEnd)>; }) {
            hooks &= ~kTriggerEnd;
        }
        return hooks;
    }

    bool Runs(Hook hook) const { return (_hooks & hook) != 0; }

    GameObject* _gameObject = nullptr;
    std::uint8_t _hooks = kAllHooks;
    bool _enabled = true;
    bool _attached = false;  // handed to the world; the creation step may run
    bool _created = false;
    bool _enableCalled = false;
    bool _started = false;
    bool _tornDown = false;
    int _executionOrder = 0;
    std::uint64_t _creationIndex = 0;
};

}  // namespace engine
