/*
 * Tests what the bot sees of a running classroom. Each look returns either nothing, when no
 * classroom is loaded, or the hunger fill and the mouth position. The tests change or read scene
 * objects directly and then compare a fresh look with them.
 */
#include <gtest/gtest.h>

#include "bot/ClassroomSight.h"
#include "engine/Slider.h"
#include "tests/game/ClassroomFixture.h"

namespace sneaky::testing {
namespace {

class ClassroomSightTest : public ClassroomFixture {
protected:
    void SetHunger(float fill) {
        world.Find("HungerMeter")->GetComponent<engine::Slider>()->SetValue(fill);
    }
};

TEST_F(ClassroomSightTest, AMeterIsSeenToTheNearestPixelOfItsBarAt720LinesOnAnyWindow) {
    StartGame();
    // The bar is 2 of the view's 10 units high: 144 pixels wide at 1280 x 720.
    constexpr float kPixel = 1.0f / 144.0f;
    // Half the bar is pixel 72 of 144, so 72.4 pixels are seen as 72 and 72.6 as 73, which is a
    // fill of 73/144.
    const struct {
        float Fill;
        float Seen;
    } cases[] = {
        {0.5f + 0.4f * kPixel, 0.5f},
        {0.5f + 0.6f * kPixel, 0.5f + kPixel},
        {0.3f * kPixel, 0.0f},
        {1.0f, 1.0f},
    };
    for (const engine::Vector2 screen : {engine::Vector2{1280, 720}, engine::Vector2{3840, 2160}}) {
        world.SetScreenSize(screen);
        for (const auto& testCase : cases) {
            SetHunger(testCase.Fill);
            const auto sight = bot::ClassroomSight::Look(world);
            ASSERT_TRUE(sight);
            EXPECT_FLOAT_EQ(sight->Hunger, testCase.Seen) << testCase.Fill << " on " << screen.x;
        }
    }
}

TEST_F(ClassroomSightTest, TheMouthIsWhereTheCatsMouthIsAndNothingIsSeenWithoutAClassroom) {
    // This look has to come before StartGame, while there is still no classroom to see.
    EXPECT_FALSE(bot::ClassroomSight::Look(world)) << "before any scene";
    StartGame();
    const auto sight = bot::ClassroomSight::Look(world);
    ASSERT_TRUE(sight);
    const engine::Vector3 mouth = world.Find("CatMouth")->GetTransform().Position();
    EXPECT_FLOAT_EQ(sight->Mouth.x, mouth.x);
    EXPECT_FLOAT_EQ(sight->Mouth.y, mouth.y);
}

}  // namespace
}  // namespace sneaky::testing
