/*
 * Drives a meter's slider frame by frame and watches how far the bar swells. A rise in the fill
 * makes it pop briefly, a fill under the low limit makes it pulse for as long as it stays low, and
 * otherwise it rests at its own size. The fixture starts with a half full bar that has already had
 * one step.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/looks/MeterPulse.h"
#include "engine/Slider.h"
#include "tests/support/TestWorld.h"

namespace sneaky::testing {
namespace {

class MeterPulseTest : public ::testing::Test {
protected:
    MeterPulseTest() {
        engine::GameObject& object = world.World().CreateObject("Meter");
        slider = &object.AddComponent<engine::Slider>();
        slider->SetValue(0.5f);
        pulse = &object.AddComponent<content::MeterPulse>();
        pulse->Meter = *slider;
        world.Step();
    }

    // The largest swelling over `frames` frames.
    float MostSwellingOver(int frames) {
        float most = 0.0f;
        for (int frame = 0; frame < frames; ++frame) {
            world.Step();
            most = std::max(most, pulse->Swelling());
        }
        return most;
    }

    TestWorld world;
    engine::Slider* slider = nullptr;
    content::MeterPulse* pulse = nullptr;
};

TEST_F(MeterPulseTest, ARisePopsTheBarForAMomentAndAFallDoesNot) {
    // The resting size is kept to show that the bar returns to exactly this size, without drift.
    const engine::Vector2 rest = slider->Size;
    // A fall that stays above a third, so neither a pop nor the low pulse has a cause.
    slider->SetValue(0.45f);
    EXPECT_EQ(MostSwellingOver(30), 0.0f);
    slider->SetValue(0.65f);
    world.Step();
    EXPECT_GT(pulse->Swelling(), 0.2f);
    EXPECT_GT(slider->Size.x, rest.x);
    world.Step(30);
    EXPECT_EQ(pulse->Swelling(), 0.0f);
    EXPECT_EQ(slider->Size, rest);
}

TEST_F(MeterPulseTest, ABarUnderAThirdPulsesUntilItIsFilledAgain) {
    slider->SetValue(0.3f);
    EXPECT_GT(MostSwellingOver(30), 0.05f);
    // Filling it again is itself a rise and pops the bar, so 30 frames pass before the stillness
    // is measured.
    slider->SetValue(0.5f);
    world.Step(30);
    EXPECT_EQ(MostSwellingOver(60), 0.0f);
}

// A bar at rest is left alone until something would change it: draining keeps it at rest, and
// falling under a third, a bite, or a tuning that makes it low each wake it.
TEST_F(MeterPulseTest, ABarAtRestWakesForWhateverWouldChangeIt) {
    const engine::Vector2 rest = slider->Size;
    // A hundred steps of 0.001 take the fill from 0.5 to 0.4, still above a third.
    for (int frame = 0; frame < 100; ++frame) {
        slider->SetValue(slider->Value() - 0.001f);
        world.Step();
        EXPECT_EQ(pulse->Swelling(), 0.0f);
    }
    EXPECT_EQ(slider->Size, rest);
    slider->SetValue(0.3f);
    EXPECT_GT(MostSwellingOver(30), 0.05f);

    slider->SetValue(0.5f);
    world.Step();
    EXPECT_GT(pulse->Swelling(), 0.2f);
    world.Step(60);
    EXPECT_EQ(pulse->Swelling(), 0.0f);
    EXPECT_EQ(slider->Size, rest);

    // The fill stays at 0.5; only the limit moves above it, so the pulse must notice a change of
    // its own setting.
    pulse->LowFill = 0.6f;
    EXPECT_GT(MostSwellingOver(30), 0.05f);
}

}  // namespace
}  // namespace sneaky::testing
