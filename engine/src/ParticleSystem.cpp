/*
 * Ages, moves and spawns particles once per update. Existing particles advance before new ones are
 * emitted, so a newborn is neither aged nor moved until the next update. Stopping ends emission
 * only; live particles run out their lifetimes.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "engine/Physics2D.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {

namespace {

// Frame times are floats: without this, 60 frames of 1/60 s at 10 per second can owe
// 9.9999 particles and emit one short.
constexpr double kOwedTolerance = 1e-4;

Vector2 Direction(float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    return {std::cos(radians), std::sin(radians)};
}

}  // namespace

void ParticleSystem::Play() {
    // A repeated call while playing keeps the fraction already owed.
    if (!_playing) {
        _playing = true;
        _owed = 0.0;
    }
}

void ParticleSystem::Stop() {
    _playing = false;
}

void ParticleSystem::Update() {
    const float deltaTime = GetWorld().GetTime().DeltaTime();
    if (deltaTime <= 0.0f) {
        return;
    }
    Advance(deltaTime);
    if (_playing) {
        Emit(deltaTime);
    }
}

void ParticleSystem::Advance(float deltaTime) {
    if (_particles.empty()) {
        return;
    }
    const Vector2 pull = GetWorld().Physics().Gravity() * GravityModifier;
    for (Particle& particle : _particles) {
        particle.Age += deltaTime;
        // Velocity changes first, so the position step below already uses this frame's pull.
        particle.Velocity = particle.Velocity + pull * deltaTime;
        particle.Position = particle.Position + particle.Velocity * deltaTime;
    }
    std::erase_if(_particles,
                  [](const Particle& particle) { return particle.Age >= particle.Lifetime; });
}

void ParticleSystem::Emit(float deltaTime) {
    // Fractions carry over: at 10 per second, a 0.25 s frame owes 2.5, emits two and leaves 0.5
    // for the next.
    _owed += static_cast<double>(std::max(EmissionRate, 0.0f)) * deltaTime;
    while (_owed + kOwedTolerance >= 1.0 && std::ssize(_particles) < MaxParticles) {
        _particles.push_back(NewParticle());
        // May dip just below zero when the tolerance let a particle out early, which the next
        // frame's share repays.
        _owed -= 1.0;
    }
    // A full system skips what it could not emit rather than bursting once there is room.
    if (std::ssize(_particles) >= MaxParticles) {
        _owed = 0.0;
    }
}

Particle ParticleSystem::NewParticle() {
    // A spread of 30 gives -15 to 15 degrees around the aim; the absolute value keeps the range's
    // ends in order for a negative spread.
    const float halfSpread = std::abs(SpreadDegrees) * 0.5f;
    const float degrees = GetTransform().Rotation() + DirectionDegrees +
                          GetWorld().GetRandom().Range(-halfSpread, halfSpread);
    Particle particle;
    particle.Position = GetTransform().Position().XY();
    particle.Velocity = Direction(degrees) * StartSpeed;
    particle.Lifetime = Lifetime;
    particle.Size = StartSize;
    particle.Color = StartColor;
    return particle;
}

}  // namespace engine
