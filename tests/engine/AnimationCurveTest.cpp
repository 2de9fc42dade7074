/*
 * Checks the values an animation curve gives at, between and outside its keys. A key holds a time,
 * a value and the slopes arriving at and leaving it. Between two keys the curve is a cubic
 * Hermite, outside them it keeps the value of the nearest end key, and an infinite slope turns a
 * segment into a step.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Check.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

struct Sample {
    float Time;
    float Value;
};

void ExpectSamples(const AnimationCurve& curve, const std::vector<Sample>& samples) {
    for (const Sample& sample : samples) {
        EXPECT_NEAR(curve.Evaluate(sample.Time), sample.Value, 1e-6f) << "at " << sample.Time;
    }
}

// Rises leaving the first key with slope 1 and arrives at the second with slope -1, then holds
// flat to the third. Between the first two keys, with s = t / 2 and tangents scaled by the
// length 2: v = (s^3 - 2s^2 + s) * 2 + (-2s^3 + 3s^2) * 1 + (s^3 - s^2) * 2 * -1.
AnimationCurve Hill() {
    return AnimationCurve(
        {{0.0f, 0.0f, 0.0f, 1.0f}, {2.0f, 1.0f, -1.0f, 0.0f}, {3.0f, 1.0f, 0.0f, 0.0f}});
}

TEST(EngineCurve, ExactAtTheKeysAndHermiteBetweenThem) {
    // At time 0.5, s is 0.25 and the three terms are 0.28125 + 0.15625 + 0.09375 = 0.53125. At 1.5
    // the curve is above both keys, because it leaves the first one rising and reaches the second
    // one falling.
    ExpectSamples(Hill(), {{0.0f, 0.0f},
                           {0.5f, 0.53125f},
                           {1.0f, 1.0f},
                           {1.5f, 1.21875f},
                           {2.0f, 1.0f},
                           {2.5f, 1.0f},
                           {3.0f, 1.0f}});
}

TEST(EngineCurve, ClampedToTheEndKeysOutsideThem) {
    // Carrying on with the slope of -2 would give 16 at time -5, where the clamped curve still
    // gives 4.
    const AnimationCurve falling({{1.0f, 4.0f, 0.0f, -2.0f}, {2.0f, 2.0f, -2.0f, 0.0f}});
    ExpectSamples(falling, {{-5.0f, 4.0f}, {0.999f, 4.0f}, {2.001f, 2.0f}, {100.0f, 2.0f}});
}

TEST(EngineCurve, NoKeysOneKeyOrAFlatCurveGiveOneValueEverywhere) {
    struct Case {
        const char* Name;
        AnimationCurve Curve;
        float Value;
    };
    // The single key has slopes of 5, which must have no effect without a second key.
    const Case cases[] = {{"no keys", AnimationCurve(), 0.0f},
                          {"one key", AnimationCurve({{0.5f, 3.0f, 5.0f, 5.0f}}), 3.0f},
                          {"constant", AnimationCurve::Constant(-2.0f), -2.0f},
                          {"flat", AnimationCurve({{0.0f, 1.5f}, {1.0f, 1.5f}}), 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const float time : {-1.0f, 0.0f, 0.7f, 9.0f}) {
            EXPECT_EQ(c.Curve.Evaluate(time), c.Value) << "at " << time;
        }
    }
}

TEST(EngineCurve, KeysAreSortedByTimeAndTwoAtOneTimeAreRefused) {
    // The keys of Hill in another order, so the same samples must come out.
    const AnimationCurve shuffled(
        {{3.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, {2.0f, 1.0f, -1.0f, 0.0f}});
    ASSERT_EQ(shuffled.Keys().size(), 3u);
    EXPECT_EQ(shuffled.Keys()[0].Time, 0.0f);
    EXPECT_EQ(shuffled.Keys()[1].Time, 2.0f);
    EXPECT_EQ(shuffled.Keys()[2].Time, 3.0f);
    ExpectSamples(shuffled, {{0.5f, 0.53125f}, {1.5f, 1.21875f}});

    // The two keys at time 1 are apart in the list and become neighbours only once sorted.
    EXPECT_THROW(AnimationCurve({{1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 2.0f}}),
                 engine::BrokenSceneError);
}

TEST(EngineCurve, AnInfiniteTangentHoldsTheLeftValueUntilTheNextKey) {
    // Infinity put into the Hermite formula would give infinity or NaN, so such a segment has to
    // be treated apart from it.
    const float step = std::numeric_limits<float>::infinity();
    const AnimationCurve stairs({{0.0f, 1.0f, 0.0f, step}, {1.0f, 5.0f, step, 0.0f}});
    ExpectSamples(stairs, {{0.0f, 1.0f}, {0.99f, 1.0f}, {1.0f, 5.0f}});
}

}  // namespace
