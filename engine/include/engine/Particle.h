#pragma once

#include "engine/Color.h"
#include "engine/Vector2.h"

namespace engine {

/// One live particle of a particle system, in world space.
struct Particle {
    Vector2 Position;
    /// World units per second.
    Vector2 Velocity;
    /// Seconds of game time since it was emitted.
    float Age = 0.0f;
    /// Seconds of game time it lives.
    float Lifetime = 0.0f;
    /// Diameter in world units.
    float Size = 0.0f;
    engine::Color Color;
};

}  // namespace engine
