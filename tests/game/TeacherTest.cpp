/*
 * Checks the teacher's cycle of teaching, preparing to turn and facing the class, and what is seen
 * while facing. Each phase announces itself with a sound line in the log, so phase lengths are
 * measured as frames between two such lines. Tests set difficulty and tuning first, then start the
 * game, and switch the cat off where its hunger would end the game too early. Food seen while
 * facing raises the end of the game once and leaves the teacher in the detected state.
 */
#include "engine/Collider2D.h"
#include "engine/World.h"
#include "tests/game/ClassroomFixture.h"

namespace sneaky::testing {
namespace {

constexpr int kFramesPerSecond = 60;
const std::string kTeaching = "Play classroomNoisy sound";
const std::string kPreparing = "Play dogPrepareToTurn sound";
const std::string kFacing = "Play dogTurning sound";

class TeacherTest : public ClassroomFixture {
protected:
    // The cat would end the game after 5 s; the teacher's cycle needs longer.
    void KeepCatFed() { cat->SetEnabled(false); }

    // A food object resting inside the teacher's view.
    engine::GameObject& PlaceFoodInView(const char* tag = "Food") {
        engine::GameObject& food = world.CreateObject("Snack");
        food.SetTag(tag);
        food.GetTransform().SetPosition({-1.0f, 0.5f, 0.0f});
        food.AddComponent<engine::BoxCollider2D>().Size = {0.5f, 0.5f};
        return food;
    }
};

TEST_F(TeacherTest, PhasesLastTheirTimesScaledByTheRampExceptThePreparation) {
    // Teaching and facing are divided by both factors: in the second case 2 × 1.5 = 3, so 5 s
    // becomes 5/3 s and 3 s becomes 1 s. The preparation stays at 1 s in both.
    const struct {
        float Pace;
        float DogFactor;
        float Teaching;
        float Facing;
    } cases[] = {
        {1.0f, 1.0f, 5.0f, 3.0f},
        {2.0f, 1.5f, 5.0f / 3.0f, 1.0f},
    };
    data.DogTuning.PrepareToTurnAroundTime = 1.0f;
    for (const auto& c : cases) {
        // Without this the second case would also find the lines of the first and measure the
        // wrong frames.
        log.clear();
        SetFlatDifficulty(c.Pace, c.DogFactor);
        StartGame();
        KeepCatFed();
        // One full cycle at the slower pace takes 5 + 1 + 3 = 9 s, so 12 s includes the return to
        // teaching.
        Step(12 * kFramesPerSecond);
        const auto expect = [&](const std::string& from, const std::string& to, float seconds,
                                const char* phase) {
            const auto frames = FramesBetween(from, to);
            // Needed before the value is read. It leaves only this lambda, so the other phases are
            // still checked.
            ASSERT_TRUE(frames) << phase;
            // A phase ends on the first frame after its counter ran out.
            EXPECT_NEAR(static_cast<double>(*frames), seconds * kFramesPerSecond, 2.0)
                << phase << " at pace " << c.Pace;
        };
        expect(kTeaching, kPreparing, c.Teaching, "teaching");
        expect(kPreparing, kFacing, 1.0f, "preparing");
        expect(kFacing, kTeaching, c.Facing, "facing");
    }
}

TEST_F(TeacherTest, TheClassroomSoundsAndClassmatesFollowThePhases) {
    SetFlatDifficulty(1.0f, 1.0f);
    StartGame();
    KeepCatFed();
    // With 5 s of teaching and 3 s of facing, this reaches the second teaching phase but not the
    // turn after it.
    Step(10 * kFramesPerSecond);
    std::vector<std::string> classroom;
    for (const auto& line : log) {
        if (line.Text.find("classroom") != std::string::npos) {
            classroom.push_back(line.Text);
        }
    }
    // At every change the new sound is started before the old one is stopped. The first stop is
    // logged although the silence had not been played yet.
    const std::vector<std::string> expected = {
        "Play classroomNoisy sound",   "Stop Play classroomSilence sound",
        "Play classroomSilence sound", "Stop Play classroomNoisy sound",
        "Play classroomNoisy sound",   "Stop Play classroomSilence sound"};
    EXPECT_EQ(classroom, expected);
    for (engine::GameObject* classmate : world.FindGameObjectsWithTag("Supporting Character")) {
        EXPECT_TRUE(classmate->GetComponent<engine::Animator>()->GetBool("isNoisy"));
    }
}

TEST_F(TeacherTest, FoodInViewIsOnlySeenWhileTheTeacherFacesTheClass) {
    SetFlatDifficulty(1.0f, 1.0f);
    // The turn comes after 0.5 + 1.0 = 1.5 s: the first second of steps ends during the
    // preparation, and the next one passes the turn.
    data.DogTuning.TeachingTime = 0.5f;
    data.DogTuning.PrepareToTurnAroundTime = 1.0f;
    StartGame();
    KeepCatFed();
    engine::GameObject& food = PlaceFoodInView();
    Step(kFramesPerSecond);  // teaching, then most of the preparation
    EXPECT_EQ(CountOf("GAME LOSE"), 0);
    // The preparation still counts as teaching, which is why food in view has no effect yet.
    EXPECT_TRUE(dog->IsTeaching);

    Step(kFramesPerSecond);
    // At least one and not exactly one, because the line is logged again while the food stays in
    // view.
    ASSERT_GE(CountOf("GAME LOSE"), 1);
    const auto facingFrame = FrameOf(kFacing);
    ASSERT_TRUE(facingFrame);
    // Seen at the first physics step after the turn: within two frames.
    EXPECT_LE(*FrameOf("GAME LOSE") - *facingFrame, 2);
    EXPECT_EQ(endings->Raises, std::vector<EndGameType>{EndGameType::BeingDetected});
    EXPECT_EQ(dog->StateManager->CurrentState, dog->StateManager->DetectedState.get());
    EXPECT_FALSE(dog->Enabled());
    EXPECT_TRUE(dog->GetGameObject().GetComponent<engine::Animator>()->GetBool("isDetected"));
    EXPECT_EQ(dog->GameplayManager->DetectedShowing->GetTransform().Position(),
              food.GetTransform().Position());

    Step(5 * kFramesPerSecond);  // still in view: logged again, but one end only
    EXPECT_GT(CountOf("GAME LOSE"), 1);
    // Five seconds are longer than the 3 s of facing, yet no new phase begins and no second end is
    // raised.
    EXPECT_EQ(endings->Raises.size(), 1u);
    EXPECT_EQ(dog->StateManager->CurrentState, dog->StateManager->DetectedState.get());
}

TEST_F(TeacherTest, OnlyTheExactFoodTagIsSeen) {
    SetFlatDifficulty(1.0f, 1.0f);
    // Zero times bring the teacher round to face the class almost at once.
    data.DogTuning.TeachingTime = 0.0f;
    data.DogTuning.PrepareToTurnAroundTime = 0.0f;
    StartGame();
    KeepCatFed();
    // One tag differs in case and the other by a trailing space, so a comparison that ignores
    // either would end the game here.
    PlaceFoodInView("food");
    PlaceFoodInView("Food ");
    Step(kFramesPerSecond);
    // Confirms that the teacher really is facing the class; otherwise seeing nothing would prove
    // nothing.
    EXPECT_FALSE(dog->IsTeaching);
    EXPECT_EQ(CountOf("GAME LOSE"), 0);
    EXPECT_TRUE(endings->Raises.empty());
}

TEST_F(TeacherTest, TheTurnSendsAnEatingCatToIdleButLetsADrinkingCatDrink) {
    SetFlatDifficulty(1.0f, 1.0f);
    data.DogTuning.TeachingTime = 0.5f;
    data.DogTuning.PrepareToTurnAroundTime = 0.5f;
    data.CatTuning.EatDelayTime = 10.0f;  // a bite that lasts past the turn
    for (const bool drinking : {false, true}) {
        log.clear();
        StartGame();
        CatStateManager& states = *cat->StateManager;
        // The two states have different types, so both are cast to the base to give the
        // conditional one common reference type.
        CatBaseState& activity = drinking ? static_cast<CatBaseState&>(*states.DrinkState)
                                          : static_cast<CatBaseState&>(*states.EatState);
        states.ChangeState(activity);
        Step(90);  // past the turn (about 1 s in)
        ASSERT_TRUE(FrameOf(kFacing)) << drinking;
        // The drinking cat must still be in the very state it was put in, while the eating cat has
        // been sent to idle.
        EXPECT_EQ(states.CurrentState, drinking ? &activity : states.IdleState.get()) << drinking;
        // Leaving the eating state stops its sound once; a cat that was drinking never started it.
        EXPECT_EQ(CountOf("Stop Play eating sound"), drinking ? 0 : 1);
    }
}

TEST_F(TeacherTest, TimeScaleZeroHoldsTheCounters) {
    SetFlatDifficulty(1.0f, 1.0f);
    StartGame();
    KeepCatFed();
    // Half a second of normal time first, so the counter is held in the middle of its run.
    Step(30);
    const float teaching = dog->CurrentTeachingTime;
    world.GetTime().SetTimeScale(0.0f);
    // Ten seconds of frames would be enough to end the 5 s of teaching if the counter followed
    // frames and not scaled time.
    Step(10 * kFramesPerSecond);
    EXPECT_FLOAT_EQ(dog->CurrentTeachingTime, teaching);
    EXPECT_FALSE(FrameOf(kPreparing));
}

}  // namespace
}  // namespace sneaky::testing
