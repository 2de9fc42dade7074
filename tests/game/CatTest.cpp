/*
 * Checks the cat's hunger and thirst meters and the state machine that moves it between idling,
 * eating and drinking. SetUp() only fixes the difficulty; each test calls StartGame() itself, then
 * sets meters or changes states directly and steps frames to see the drain, the gains, the sounds
 * and the particles. At pace 1 a meter loses one unit a second, so 60 frames stand for one unit in
 * the expected values.
 */
#include <cmath>

#include "engine/World.h"
#include "tests/game/ClassroomFixture.h"

namespace sneaky::testing {
namespace {

class CatTest : public ClassroomFixture {
protected:
    void SetUp() override {
        SetFlatDifficulty(1.0f, 1.0f);
        data.DogTuning.TeachingTime = 1000.0f;  // the teacher never turns during these tests
    }

    // Counts a warning as shown when its object can be found by name.
    bool Warning(const char* icon) const { return world.Find(icon) != nullptr; }
};

TEST_F(CatTest, ALonelyCatWarnsBelowAThirdAndEndsTheGameTheFrameAfterAMeterIsEmpty) {
    StartGame();
    // Both meters start at 5 and lose 1 unit a second.
    std::optional<std::int64_t> warnedFrame;
    std::optional<std::int64_t> emptyFrame;
    // The bound of 600 frames stops the loop if the end is never logged; the end is expected near
    // frame 300, after 5 units at 60 frames each.
    while (!FrameOf("THIRSTY OR HUNGRY") && world.GetTime().FrameCount() < 600) {
        const float before = cat->EatValue;
        Step();
        const std::int64_t frame = world.GetTime().FrameCount();
        if (!warnedFrame && Warning("HungerMeter Warning")) {
            warnedFrame = frame;
            EXPECT_LT(before, 10.0f / 3.0f) << "warning from the value before the drain";
        }
        // The exact comparison expects the drain to stop at 0 and not pass below it.
        if (!emptyFrame && cat->EatValue == 0.0f) {
            emptyFrame = frame;
        }
    }
    // Both optionals are dereferenced further down, so the test has to stop here if either frame
    // was not found.
    ASSERT_TRUE(warnedFrame && emptyFrame);
    EXPECT_TRUE(Warning("ThirstMeter Warning"));
    EXPECT_EQ(FrameOf("THIRSTY OR HUNGRY"), *emptyFrame + 1);
    EXPECT_NEAR(static_cast<double>(*emptyFrame), 5.0 * 60, 2.0);
    EXPECT_EQ(CountOf("THIRSTY OR HUNGRY"), 1);
    EXPECT_EQ(endings->Raises, std::vector<EndGameType>{EndGameType::HungryOrThirsty});

    Step(60);
    EXPECT_EQ(CountOf("THIRSTY OR HUNGRY"), 1);
    EXPECT_FALSE(cat->Enabled());
    EXPECT_EQ(cat->StateManager->CurrentState, cat->StateManager->IdleState.get());
}

TEST_F(CatTest, AWarningNeedsAMeterStrictlyBelowAThird) {
    StartGame();
    world.GetTime().SetTimeScale(0.0f);  // the ramp's pace is 0: meters hold
    // The hunger maximum serves for both meters, so the cases expect the thirst maximum to be the
    // same.
    const float third = cat->MaxEatValue / 3.0f;
    // The third itself would expose a comparison that includes equality, and nextafter() gives the
    // closest float below it, the smallest shortfall that must warn.
    const struct {
        float Value;
        bool Warned;
    } cases[] = {{third, false}, {std::nextafter(third, 0.0f), true}, {third + 0.1f, false}};
    for (const auto& c : cases) {
        cat->EatValue = c.Value;
        cat->DrinkValue = c.Value;
        Step();
        EXPECT_EQ(Warning("HungerMeter Warning"), c.Warned) << c.Value;
        EXPECT_EQ(Warning("ThirstMeter Warning"), c.Warned) << c.Value;
        EXPECT_EQ(cat->EatValue, c.Value);
    }
}

TEST_F(CatTest, ABiteGivesItsGainAtOnceUpToTheMaximumAndEatsForItsDelay) {
    StartGame();
    // Only 0.5 is left below the maximum, so the gain has to be cut off at 10.
    cat->EatValue = 9.5f;
    log.clear();
    CatStateManager& states = *cat->StateManager;
    states.ChangeState(*states.EatState);
    EXPECT_FLOAT_EQ(cat->EatValue, 10.0f);
    EXPECT_TRUE(cat->EatParticle->IsPlaying());
    EXPECT_TRUE(cat->GetGameObject().GetComponent<engine::Animator>()->GetBool("isEating"));
    EXPECT_EQ(CountOf("Play eating sound"), 1);

    Step(18);  // 0.3 s of bite timer
    EXPECT_EQ(states.CurrentState, states.EatState.get());
    // The end of the bite is checked to within two frames, since summed steps of 1/60 s need not
    // reach 0.3 exactly.
    Step(2);
    EXPECT_EQ(states.CurrentState, states.IdleState.get());
    EXPECT_EQ(CountOf("Stop Play eating sound"), 1);
    EXPECT_FALSE(cat->EatParticle->IsPlaying());
    EXPECT_FALSE(cat->GetGameObject().GetComponent<engine::Animator>()->GetBool("isEating"));

    // Two full gains from here end at 9, below the maximum of 10, so the limit cannot hide a lost
    // second gain. No frame is stepped in between, so nothing drains either.
    cat->EatValue = 9.0f - 2.0f * cat->EatValuePerShot;
    states.ChangeState(*states.EatState);
    states.ChangeState(*states.EatState);  // a second piece: another full gain
    EXPECT_FLOAT_EQ(cat->EatValue, 9.0f);
    EXPECT_EQ(CountOf("Play eating sound"), 3);
}

TEST_F(CatTest, DrinkingStopsTheThirstDrainAndSipsEveryDelay) {
    StartGame();
    cat->DrinkValue = 0.5f;  // room below the maximum for every sip of 3 s
    CatStateManager& states = *cat->StateManager;
    states.ChangeState(*states.DrinkState);
    const float thirst = cat->DrinkValue;
    const float hunger = cat->EatValue;
    Step(29);  // just before the first sip, 0.5 s in
    EXPECT_FLOAT_EQ(cat->DrinkValue, thirst);
    // Sips come DrinkDelayTime plus at most one frame apart: 5 or 6 in 3 s.
    Step(180 - 29);
    // Dividing the rise by the gain of one sip gives a whole number only if no thirst drained
    // meanwhile.
    const float sips = (cat->DrinkValue - thirst) / cat->DrinkValuePerShot;
    EXPECT_TRUE(std::abs(sips - 5.0f) < 1e-4f || std::abs(sips - 6.0f) < 1e-4f) << sips;
    // Hunger goes on draining while the cat drinks: 180 frames take 3 units.
    EXPECT_NEAR(cat->EatValue, hunger - 3.0f, 0.02f);

    states.ChangeState(*states.IdleState);
    EXPECT_EQ(CountOf("Stop Play drinking sound"), 1);
    const float drinkingStopped = cat->DrinkValue;
    Step(60);
    EXPECT_NEAR(cat->DrinkValue, drinkingStopped - 1.0f, 0.02f);
}

TEST_F(CatTest, TheCatStopsOnAnyEndAndRefusesFurtherChanges) {
    StartGame();
    CatStateManager& states = *cat->StateManager;
    states.ChangeState(*states.DrinkState);
    GameManager::Instance()->OnEndGame.Raise(EndGameType::TimesUp);
    // Checked without a step, so the raise itself has to put the cat back to idle.
    EXPECT_EQ(states.CurrentState, states.IdleState.get());
    EXPECT_EQ(CountOf("Stop Play drinking sound"), 1);
    EXPECT_FALSE(cat->DrinkParticle->IsPlaying());
    const float hunger = cat->EatValue;
    states.ChangeState(*states.EatState);
    Step(60);
    EXPECT_EQ(states.CurrentState, states.IdleState.get());
    // An accepted bite would have raised the meter and a running drain would have taken a unit in
    // 60 frames, so exact equality rules out both.
    EXPECT_EQ(cat->EatValue, hunger);
}

}  // namespace
}  // namespace sneaky::testing
