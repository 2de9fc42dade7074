/*
 * Checks that a slider clamps its value to the current range, derives its fill from that range,
 * and throws once the minimum lies above the maximum.
 */
#include <gtest/gtest.h>

#include "engine/Check.h"
#include "engine/Slider.h"
#include "engine/World.h"
#include "tests/support/TestWorld.h"

namespace {

using sneaky::testing::TestWorld;

class EngineWidgetsSlider : public ::testing::Test {
protected:
    TestWorld test;
    engine::Slider& slider = test.World().CreateObject("Volume").AddComponent<engine::Slider>();
};

TEST_F(EngineWidgetsSlider, SetValueClampsToTheRange) {
    struct Case {
        float Min;
        float Max;
        float Set;
        float Value;
        float Fill;
    };
    // The fill is (value - min) / (max - min): 5 in [2, 6] gives 3 / 4 = 0.75. The empty range [3,
    // 3] must give 0 and not a division by zero.
    const Case cases[] = {{0.0f, 1.0f, 0.25f, 0.25f, 0.25f}, {0.0f, 1.0f, -3.0f, 0.0f, 0.0f},
                          {0.0f, 1.0f, 7.0f, 1.0f, 1.0f},    {2.0f, 6.0f, 5.0f, 5.0f, 0.75f},
                          {2.0f, 6.0f, 0.0f, 2.0f, 0.0f},    {3.0f, 3.0f, 9.0f, 3.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Set);
        // Going from [0, 1] to [2, 6] leaves min above max until the next assignment, so the value
        // must not be read or set in between.
        slider.MinValue = c.Min;
        slider.MaxValue = c.Max;
        slider.SetValue(c.Set);
        EXPECT_EQ(slider.Value(), c.Value);
        EXPECT_EQ(slider.NormalizedValue(), c.Fill);
    }
}

TEST_F(EngineWidgetsSlider, NarrowingTheRangeKeepsTheValueInsideIt) {
    slider.SetValue(0.9f);
    slider.MaxValue = 0.5f;
    EXPECT_EQ(slider.Value(), 0.5f);
    slider.MinValue = 0.6f;
    EXPECT_THROW(static_cast<void>(slider.Value()), engine::BrokenSceneError);
    EXPECT_THROW(slider.SetValue(0.5f), engine::BrokenSceneError);
}

}  // namespace
