#pragma once

#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Particle.h"

namespace engine {

/// Emits particles from its object's world position while playing and moves them by game time
/// (nothing moves while the time scale is 0). Particles live in world space: moving the object
/// later does not move those already emitted.
class ParticleSystem : public Component {
public:
    /// Particles per second of game time.
    float EmissionRate = 10.0f;
    /// Seconds each particle lives.
    float Lifetime = 0.6f;
    /// World units per second at emission.
    float StartSpeed = 1.5f;
    float StartSize = 0.15f;
    Color StartColor;
    /// Share of the physics world's gravity that pulls the particles.
    float GravityModifier = 0.0f;
    /// Full width of the emission cone in degrees, centred on DirectionDegrees.
    float SpreadDegrees = 45.0f;
    /// Emission direction in degrees, counter-clockwise from +x (90 is up), turned with the
    /// object's rotation.
    float DirectionDegrees = 90.0f;
    /// Live particles at most; emission pauses while the system is full.
    int MaxParticles = 1000;

    /// Starts emitting; does nothing while already playing.
    void Play();
    /// Stops emitting; live particles go on until the end of their lifetime.
    void Stop();
    /// True while emitting.
    bool IsPlaying() const { return _playing; }
    /// The live particles, oldest first.
    const std::vector<Particle>& Particles() const { return _particles; }

protected:
    /// Ages and moves the live particles, drops the expired ones, then emits this frame's share.
    void Update() override;

private:
    void Advance(float deltaTime);
    void Emit(float deltaTime);
    Particle NewParticle();

    std::vector<Particle> _particles;
    bool _playing = false;
    // Particles owed by the game time emitted so far, carried between frames.
    double _owed = 0.0;
};

}  // namespace engine
