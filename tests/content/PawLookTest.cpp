/*
 * Follows the drawn paw through one press and release. It lies on the desk until the first press,
 * follows the pointer in front while held, and afterwards slides to its home behind the desk.
 * Position and sorting order are checked together, as both decide what the player sees.
 */
#include <gtest/gtest.h>

#include "content/looks/PawLook.h"
#include "content/scenes/classroom/ClassroomLayout.h"
#include "content/scenes/classroom/SortingOrder.h"
#include "engine/GameObject.h"
#include "tests/game/ClassroomFixture.h"

namespace sneaky::testing {
namespace {

class PawLookTest : public ClassroomFixture {
protected:
    engine::Vector3 LookAt() const { return look->GetTransform().Position(); }

    // The look exists only once the game has started, so it is found here and not in a
    // constructor.
    void Start() {
        StartGame();
        look = world.Find("PawLook");
        ASSERT_NE(look, nullptr);
        hand = look->GetComponent<engine::SpriteRenderer>();
    }

    engine::GameObject* look = nullptr;
    engine::SpriteRenderer* hand = nullptr;
};

TEST_F(PawLookTest, APressedPawGripsInFrontAndALetGoPawSlidesBackBehindTheDesk) {
    Start();
    EXPECT_EQ(LookAt(), content::layout::kPawOnDesk) << "in sight before the first press";
    EXPECT_EQ(hand->SortingOrder, content::sorting::kPawOnDesk);
    Step(30);
    EXPECT_EQ(LookAt(), content::layout::kPawOnDesk) << "it stays there until pressed";
    const engine::Vector3 home = content::layout::kPawHome;

    pointer.MoveTo(world, {2.0f, 1.0f});
    pointer.Down();
    Step(3);
    EXPECT_NEAR(LookAt().x, 2.0f, 1e-3f);
    EXPECT_LT(LookAt().y, 1.0f) << "a little below the paw, under what it holds";
    EXPECT_EQ(hand->SortingOrder, content::sorting::kPawGripping);

    pointer.Up();
    // One frame after release the sorting order has already changed, while the position is still
    // between the pointer and home.
    Step();
    EXPECT_EQ(hand->SortingOrder, content::sorting::kPawBehindDesk);
    EXPECT_GT(LookAt().y, home.y) << "on its way, not there at once";
    Step(30);
    EXPECT_EQ(LookAt(), home);
}

}  // namespace
}  // namespace sneaky::testing
