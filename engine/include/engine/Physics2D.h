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
    /// pulls dynamic bodies' positions back, then delivers trigger reports.
    void Simulate(float deltaTime);

    Vector2 Gravity() const;
    void SetGravity(Vector2 gravity);
    /// Fixed steps run so far.
    long long StepCount() const;

    // Called by the components as they are enabled and disabled; applied between steps.
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace engine
