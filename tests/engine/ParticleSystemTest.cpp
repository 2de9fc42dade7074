/*
 * Steps a particle system and checks emission, flight, ageing and its limits. Emission runs
 * between Play and Stop at a rate in game time, while particles already out go on by themselves
 * until their lifetime ends. Each test reads the live particle list after a known number of steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ParticleSystem.h"
#include "engine/Physics2D.h"
#include "engine/World.h"
#include "tests/support/TestWorld.h"

namespace {

using sneaky::testing::TestWorld;

class EngineParticles : public ::testing::Test {
protected:
    // Placed away from the origin, so particles wrongly emitted at (0, 0) would show.
    EngineParticles() { crumbs.GetTransform().SetPosition({2.0f, 3.0f, 0.0f}); }

    TestWorld test;
    // The order of these members matters: each reference is initialised from the one above it.
    engine::World& world = test.World();
    engine::GameObject& crumbs = world.CreateObject("Crumbs");
    engine::ParticleSystem& system = crumbs.AddComponent<engine::ParticleSystem>();
};

TEST_F(EngineParticles, PlayEmitsAtTheRateFromTheObjectAndParticlesFlyFromThere) {
    // Long enough that no particle dies during the test, so the counts below are those of emission
    // alone.
    system.Lifetime = 10.0f;
    test.Step(30);
    EXPECT_TRUE(system.Particles().empty());

    system.Play();
    EXPECT_TRUE(system.IsPlaying());
    test.Step(30);
    // Half a second gives 5 particles and a full second 10, a rate of ten a second counted from
    // Play and not from the idle steps before it.
    EXPECT_EQ(system.Particles().size(), 5u);
    test.Step(30);
    ASSERT_EQ(system.Particles().size(), 10u);

    // Within 22.5 degrees of straight up, moving straight from the emission point.
    const float lowestRise = system.StartSpeed * std::cos(22.5f * 3.14159265f / 180.0f);
    for (const engine::Particle& particle : system.Particles()) {
        EXPECT_NEAR(std::hypot(particle.Velocity.x, particle.Velocity.y), system.StartSpeed, 1e-4f);
        EXPECT_GE(particle.Velocity.y, lowestRise - 1e-4f);
        // Tracing a particle back along its velocity for its age gives the point where it was
        // born. This holds only because no gravity bends the path here.
        const engine::Vector2 start = particle.Position - particle.Velocity * particle.Age;
        EXPECT_NEAR(start.x, 2.0f, 1e-3f);
        EXPECT_NEAR(start.y, 3.0f, 1e-3f);
        EXPECT_EQ(particle.Size, system.StartSize);
    }
}

TEST_F(EngineParticles, DirectionTurnsWithTheObjectAndGravityPullsByItsModifier) {
    system.SpreadDegrees = 0.0f;
    system.DirectionDegrees = 0.0f;
    system.GravityModifier = 0.5f;
    // Direction 0 points along x, so a quarter turn of the object must send the particles straight
    // up.
    crumbs.GetTransform().SetRotation(90.0f);
    world.Physics().SetGravity({0.0f, -10.0f});
    system.Play();
    test.Step(12);

    const engine::Particle& oldest = system.Particles().front();
    EXPECT_NEAR(oldest.Velocity.x, 0.0f, 1e-4f);
    // Half of a gravity of 10 takes 5 from the upward speed for each second of age.
    EXPECT_NEAR(oldest.Velocity.y, system.StartSpeed - 5.0f * oldest.Age, 1e-4f);
}

TEST_F(EngineParticles, StopEndsEmissionButLiveParticlesLiveOutTheirLifetime) {
    system.Play();
    test.Step(30);
    const std::size_t live = system.Particles().size();
    ASSERT_GT(live, 0u);

    system.Stop();
    EXPECT_FALSE(system.IsPlaying());
    test.Step();
    // Stopping must neither add a particle nor remove those in flight.
    EXPECT_EQ(system.Particles().size(), live);
    test.Step(36);
    EXPECT_TRUE(system.Particles().empty());
}

TEST_F(EngineParticles, NothingMovesAgesOrIsEmittedAtTimeScaleZero) {
    system.Play();
    test.Step(20);
    // A copy, so that later steps cannot change what is compared.
    const std::vector<engine::Particle> before = system.Particles();
    ASSERT_FALSE(before.empty());

    world.GetTime().SetTimeScale(0.0f);
    test.Step(60);
    ASSERT_EQ(system.Particles().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(system.Particles()[i].Position, before[i].Position);
        EXPECT_EQ(system.Particles()[i].Age, before[i].Age);
    }
}

TEST_F(EngineParticles, AFullSystemEmitsNoMoreThanMaxParticles) {
    system.MaxParticles = 3;
    // At 600 a second each step is due ten particles, so the cap of 3 is reached in the first step
    // and has to hold in the others.
    system.EmissionRate = 600.0f;
    system.Play();
    test.Step(5);
    EXPECT_EQ(system.Particles().size(), 3u);
}

}  // namespace
