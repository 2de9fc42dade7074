/*
 * Checks the engine's clock and its random numbers. The clock tests step a world by a known frame
 * time and compare scaled, unscaled and summed time, the frame count and what survives a scene
 * load. The random tests draw from generators of their own, with no world, and check bounds,
 * reachable ends and repeatable seeds. Refused settings must throw and leave the old value in
 * place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "engine/Random.h"
#include "engine/World.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

namespace {

using sneaky::testing::CallRecord;
using sneaky::testing::Probe;
using sneaky::testing::TestWorld;

TEST(EngineTime, DeltaTimeIsTheRealFrameTimeTimesTheTimeScale) {
    for (const float scale : {1.0f, 0.5f, 2.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        TestWorld test;
        engine::Time& time = test.World().GetTime();
        time.SetTimeScale(scale);
        for (int frame = 0; frame < 3; ++frame) {
            test.World().Step(0.1f);
        }
        EXPECT_EQ(time.DeltaTime(), 0.1f * scale);
        EXPECT_EQ(time.UnscaledDeltaTime(), 0.1f);
        // Three frames at scale 0.5 add up to 0.15. The tolerance is needed because 0.1f is not
        // exactly 0.1; at scale 0 game time stands still while the unscaled delta stays 0.1.
        EXPECT_NEAR(time.GameTime(), 0.3 * scale, 1e-6);
    }
}

TEST(EngineTime, FirstStepIsFrameOne) {
    CallRecord record;
    TestWorld test;
    engine::World& world = test.World();
    EXPECT_EQ(world.GetTime().FrameCount(), 0);
    EXPECT_EQ(world.GetTime().GameTime(), 0.0);
    std::int64_t frameInUpdate = 0;
    world.CreateObject("Clock").AddComponent<Probe>(record, "P").OnHook =
        [&world, &frameInUpdate](std::string_view hook) {
            if (hook == "Update") {
                // Read from inside the hook, this shows that the count goes up before the updates
                // run, not at the end of the step.
                frameInUpdate = world.GetTime().FrameCount();
            }
        };
    test.Step();
    EXPECT_EQ(frameInUpdate, 1);
    test.Step();
    EXPECT_EQ(frameInUpdate, 2);
}

TEST(EngineTime, TimeScaleSurvivesSceneLoadsAndRefusesNegativeValues) {
    TestWorld test;
    engine::World& world = test.World();
    world.SetBuildSettings({[](engine::World& scene) { scene.CreateObject("A"); },
                            [](engine::World& scene) { scene.CreateObject("B"); }});
    world.GetTime().SetTimeScale(0.5f);
    // Going back to scene 0 also covers loading a scene that has been left before.
    for (const int scene : {0, 1, 0}) {
        world.LoadScene(scene);
        test.Step();
        EXPECT_EQ(world.GetTime().DeltaTime(), TestWorld::kFrameTime * 0.5f) << scene;
    }
    EXPECT_THROW(world.GetTime().SetTimeScale(-1.0f), engine::BrokenSceneError);
    EXPECT_EQ(world.GetTime().TimeScale(), 0.5f);
}

TEST(EngineTime, TargetFrameRateIsStoredAndMustBePositive) {
    engine::Time time;
    EXPECT_EQ(time.TargetFrameRate(), 0);
    time.SetTargetFrameRate(30);
    EXPECT_EQ(time.TargetFrameRate(), 30);
    // Zero is the starting value, but it cannot be set again once a rate has been chosen.
    EXPECT_THROW(time.SetTargetFrameRate(0), engine::BrokenSceneError);
    EXPECT_EQ(time.TargetFrameRate(), 30);
}

TEST(EngineRandom, RangeStaysInTheClosedRangeAndReachesBothEnds) {
    struct Case {
        float Min;
        float Max;
    };
    // The one-step range makes each end likely, so both must turn up.
    const Case cases[] = {{1.0f, std::nextafter(1.0f, 2.0f)}, {-2.0f, 3.0f}, {4.0f, 4.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.Min << ", " << c.Max << "]");
        engine::Random random;
        bool sawMin = false;
        bool sawMax = false;
        for (int draw = 0; draw < 1000; ++draw) {
            const float value = random.Range(c.Min, c.Max);
            ASSERT_GE(value, c.Min);
            ASSERT_LE(value, c.Max);
            sawMin = sawMin || value == c.Min;
            sawMax = sawMax || value == c.Max;
        }
        // Both ends are demanded just for the narrow ranges: [-2, 3] holds far too many floats for
        // 1000 draws to hit them reliably. In [4, 4] one draw satisfies both flags.
        if (c.Max - c.Min < 1e-3f) {
            EXPECT_TRUE(sawMin);
            EXPECT_TRUE(sawMax);
        }
    }
}

TEST(EngineRandom, RangeWithMinAboveMaxThrows) {
    engine::Random random;
    EXPECT_THROW(random.Range(2.0f, 1.0f), engine::BrokenSceneError);
}

TEST(EngineRandom, SameSeedRepeatsTheSameDraws) {
    engine::Random first(7);
    engine::Random second(7);
    for (int draw = 0; draw < 5; ++draw) {
        EXPECT_EQ(first.Range(0.0f, 1.0f), second.Range(0.0f, 1.0f));
    }
    // This sixth draw puts the first generator one ahead of the second, so the equal draws below
    // need both seeds to restart the sequence.
    const float next = first.Range(0.0f, 1.0f);
    first.Seed(7);
    second.Seed(7);
    EXPECT_EQ(first.Range(0.0f, 1.0f), second.Range(0.0f, 1.0f));
    EXPECT_NE(first.Range(0.0f, 1.0f), next);
}

}  // namespace
