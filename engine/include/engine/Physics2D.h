#pragma once

#include <memory>

#include "engine/Vector2.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class World;

/// The world's 2D physics on Box2D: fixed steps of game time, trigger reports computed from
/// shape overlaps after each step so that any pair of bodies (static and kinematic included)
/// reports begin, stay and end.
class Physics2D {
public:
    static constexpr float kFixedStep = 0.02f;

    explicit Physics2D(World& world);
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;
    ~Physics2D();

    /// The frame's physics phase: as many fixed steps as the accumulated game time allows (none
    /// while the time scale is 0). Each step pushes transforms moved by code, steps the world,
    /// pulls the poses of moving (dynamic and kinematic) bodies back, then delivers trigger
    /// reports.
    void Simulate(float deltaTime);

    /// Acceleration of every dynamic body, times its gravity scale; default 9.81 downwards.
    Vector2 Gravity() const;
    /// Applies from the next step on.
    void SetGravity(Vector2 gravity);
    /// Fixed steps run so far.
    long long StepCount() const;

    /// A body joins as its component is enabled; its Box2D body appears at the next step.
    void Add(Rigidbody2D& body);
    /// A body leaves as its component is disabled; its Box2D body goes at the next step.
    void Remove(Rigidbody2D& body);
    /// A collider joins as it is enabled; a box or circle only. Its shape appears at the next
    /// step, on its object's Rigidbody2D or on a static body of its own.
    void Add(Collider2D& collider);
    /// A collider leaves as it is disabled; each of its overlaps reports its end at the next step.
    void Remove(Collider2D& collider);
    /// A collider about to be freed: each of its overlaps reports its end at once, and the
    /// physics world never touches it again.
    void Forget(Collider2D& collider);
    /// The world is being torn down: contacts end silently from now on, since the components
    /// a report would reach are going one by one.
    void StopReporting();

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace engine
