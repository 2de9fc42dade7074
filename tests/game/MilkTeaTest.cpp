/*
 * Checks how the milk tea cup is carried to the cat's mouth, drunk from and let go. The first test
 * uses whole pointer gestures in a running game, while the other two set the holding flags by hand
 * and call the cup's BaseUpdate directly, to isolate a single decision. Results are read from the
 * cat's current state, its mouth animation, the sound log and the position of the visible cup.
 */
#include "engine/Animator.h"
#include "engine/World.h"
#include "game/hand/Hand.h"
#include "game/hand/TraSuaInteract.h"
#include "tests/game/ClassroomFixture.h"

namespace sneaky::testing {
namespace {

class MilkTeaTest : public ClassroomFixture {
protected:
    void SetUp() override {
        SetFlatDifficulty(0.2f, 1.0f);
        // Keeps the teacher teaching far longer than the few seconds these tests run, so no turn
        // interferes with the cat's state.
        data.DogTuning.TeachingTime = 1000.0f;
        StartGame();
    }

    TraSuaInteract& Cup() const { return *world.FindObjectOfType<TraSuaInteract>(); }
    engine::Vector3 DrinkPoint() const {
        return cat->TraSuaPositionWhenDrinking->GetTransform().Position();
    }
    // The visible part moves apart from the cup object: it sits at the mouth during drinking and
    // returns to the cup's own position after release.
    engine::Vector3 CupPart() const { return world.Find("CupLook")->GetTransform().Position(); }
    bool MouthOpen() const {
        return cat->GetGameObject().GetComponent<engine::Animator>()->GetBool("isOpenMouth");
    }
    CatBaseState* CatState() const { return cat->StateManager->CurrentState; }
};

TEST_F(MilkTeaTest, CarriedToTheMouthTheCupIsDrunkAndTheThirstMeterRises) {
    const engine::Vector3 cup = Cup().GetTransform().Position();
    pointer.MoveTo(world, {cup.x, cup.y});
    pointer.Down();
    Step(3);
    ASSERT_TRUE(Cup()._isHolding);
    pointer.MoveTo(world, {DrinkPoint().x, DrinkPoint().y});
    Step(3);
    EXPECT_TRUE(Cup()._catHoldingTraSua);
    EXPECT_EQ(CatState(), cat->StateManager->DrinkState.get());
    EXPECT_EQ(CountOf("Play drinking sound"), 1) << "drinking is entered once";
    EXPECT_EQ(CupPart(), DrinkPoint());
    // Read after drinking has begun, so the rise measured over the next 120 frames comes from
    // drinking alone.
    const float thirst = cat->DrinkValue;
    Step(120);
    EXPECT_GT(cat->DrinkValue, thirst);
    EXPECT_EQ(CountOf("Play drinking sound"), 1);

    pointer.Up();
    Step(3);
    EXPECT_EQ(CatState(), cat->StateManager->IdleState.get()) << "let go: idle every frame";
    EXPECT_EQ(CountOf("Stop Play drinking sound"), 1);
    EXPECT_EQ(CupPart(), Cup().GetTransform().Position());
}

TEST_F(MilkTeaTest, ThePawMustBeWithinOneUnitOfTheDrinkingPoint) {
    const struct {
        float Distance;
        // The limit is inclusive: exactly 1.0 still drinks, 1.01 does not.
        bool Drinks;
    } cases[] = {{1.0f, true}, {1.01f, false}};
    for (const auto& c : cases) {
        // The first case leaves the cat drinking, so each case has to start again from idle.
        cat->StateManager->ChangeState(*cat->StateManager->IdleState);
        Cup()._isHolding = true;
        Cup()._catHoldingTraSua = true;
        const engine::Vector3 point = DrinkPoint();
        Hand::Instance()->GetTransform().SetPosition({point.x, point.y + c.Distance, point.z});
        Cup().BaseUpdate();
        EXPECT_EQ(CatState() == cat->StateManager->DrinkState.get(), c.Drinks) << c.Distance;
        EXPECT_EQ(MouthOpen(), !c.Drinks) << "carried away from the mouth, the mouth stays open";
    }
}

TEST_F(MilkTeaTest, AwayFromTheMouthTheCupForcesIdleEveryFrame) {
    Cup()._isHolding = false;
    Cup()._catHoldingTraSua = true;
    // Starting from eating shows that the single update below causes the change to idle.
    cat->StateManager->ChangeState(*cat->StateManager->EatState);
    Cup().BaseUpdate();
    EXPECT_EQ(CatState(), cat->StateManager->IdleState.get());
    EXPECT_FALSE(MouthOpen());
}

}  // namespace
}  // namespace sneaky::testing
