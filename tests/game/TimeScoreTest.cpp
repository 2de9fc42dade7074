/*
 * Plays the classroom scene frame by frame and checks the two clocks a game keeps: the time score
 * that counts up and the class time that counts down to an ending. Tests that change the data do
 * so before StartGame, then step the world and read both managers, the score label and the
 * recorded endings. The last test needs no world: it checks the number text that the label shows.
 */
#include "engine/NumberFormat.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/rules/EndGameByClassTimeManager.h"
#include "game/rules/TimeScoreManager.h"
#include "tests/game/ClassroomFixture.h"

namespace sneaky::testing {
namespace {

class TimeScoreTest : public ClassroomFixture {
protected:
    void SetUp() override {
        SetFlatDifficulty(0.0f, 1.0f);  // meters hold: only the class time can end the game
        data.DogTuning.TeachingTime = 1000.0f;
    }

    TimeScoreManager& Score() const { return *world.FindObjectOfType<TimeScoreManager>(); }
    EndGameByClassTimeManager& ClassTime() const {
        return *world.FindObjectOfType<EndGameByClassTimeManager>();
    }
    engine::Text& Label() const {
        return *world.Find("TimeScoreLabel")->GetComponent<engine::Text>();
    }
};

TEST_F(TimeScoreTest, TheClassEndsWithTimesUpOnTheFrameAfterItReachesZero) {
    data.StartClassTime = 1.0f;
    StartGame(SceneIndex::StoryMode);
    std::optional<std::int64_t> zeroFrame;
    // The cap of 200 frames keeps the loop finite when no ending comes, and the checks below then
    // fail.
    while (endings->Raises.empty() && world.GetTime().FrameCount() < 200) {
        Step();
        // Only the first frame at 0 is kept. The exact comparison relies on the clock being stored
        // as 0 and not as a small negative rest.
        if (!zeroFrame && ClassTime().GetClassTimeCounting() == 0.0f) {
            zeroFrame = world.GetTime().FrameCount();
            EXPECT_TRUE(endings->Raises.empty()) << "the frame that reaches 0 only stores it";
        }
    }
    ASSERT_TRUE(zeroFrame);
    EXPECT_EQ(endings->Raises, std::vector<EndGameType>{EndGameType::TimesUp});
    EXPECT_EQ(world.GetTime().FrameCount(), *zeroFrame + 1);
    // Both clocks cover the same second; 2/60, about 0.033, is the gap allowed between them.
    EXPECT_NEAR(Score().CurrentTimeScore, 1.0f, 2.0f / 60.0f);
    const std::string shown = Label().Value;
    // Sixty frames past the end would show a label still being written or the same ending raised
    // again.
    Step(60);
    EXPECT_EQ(Label().Value, shown) << "the label keeps the last value written";
    EXPECT_EQ(endings->Raises.size(), 1u);
}

TEST_F(TimeScoreTest, AClassOfNoTimeEndsOnTheGamesFirstFrame) {
    data.StartClassTime = 0.0f;
    // There is no Step here, so the ending must be raised by the time StartGame returns.
    StartGame(SceneIndex::StoryMode);
    EXPECT_EQ(endings->Raises, std::vector<EndGameType>{EndGameType::TimesUp});
}

TEST_F(TimeScoreTest, NeitherClockMovesAtTimeScaleZero) {
    StartGame(SceneIndex::StoryMode);
    Step(30);
    const float score = Score().CurrentTimeScore;
    const float classTime = ClassTime().GetClassTimeCounting();
    // Frames still pass at scale 0, so the 600 steps must add exactly nothing to either clock.
    world.GetTime().SetTimeScale(0.0f);
    Step(600);
    EXPECT_EQ(Score().CurrentTimeScore, score);
    EXPECT_EQ(ClassTime().GetClassTimeCounting(), classTime);
    EXPECT_TRUE(endings->Raises.empty());
}

TEST_F(TimeScoreTest, AnotherCauseFreezesBothClocks) {
    StartGame(SceneIndex::StoryMode);
    Step(60);
    GameManager::Instance()->OnEndGame.Raise(EndGameType::HungryOrThirsty);
    // Read after the raise, so the values are those that the ending froze.
    const float score = Score().CurrentTimeScore;
    const float classTime = ClassTime().GetClassTimeCounting();
    Step(120);
    EXPECT_EQ(Score().CurrentTimeScore, score);
    EXPECT_EQ(ClassTime().GetClassTimeCounting(), classTime);
    // A class time already at 0 would stand still whatever the cause, so it must have time left.
    EXPECT_GT(classTime, 0.0f);
}

TEST_F(TimeScoreTest, OnlyEnabledLabelsFollowTheScoreShownOrNot) {
    StartGame();
    Label().SetEnabled(false);
    const std::string before = Label().Value;
    Step(30);
    EXPECT_EQ(Label().Value, before);
    Label().SetEnabled(true);
    // One frame is enough to catch up, because the label gets the current score and not the part
    // it missed.
    Step();
    EXPECT_EQ(Label().Value, engine::FormatNumber(Score().CurrentTimeScore));

    // A label on a hidden object is still written, so it is current when its panel opens.
    engine::Text& label = Label();
    label.GetGameObject().SetActive(false);
    Step(30);
    EXPECT_EQ(label.Value, engine::FormatNumber(Score().CurrentTimeScore));
}

TEST(NumberFormat, GeneralFormatWithSevenSignificantDigits) {
    const struct {
        float Value;
        // The text is rounded, not cut: 3.1415927 has eight digits and becomes 3.141593. Trailing
        // zeros go, so 10.0 gives 10.
        const char* Text;
    } cases[] = {
        {12.5f, "12.5"}, {3.1415927f, "3.141593"}, {10.0f, "10"}, {0.0f, "0"}, {-2.25f, "-2.25"}};
    for (const auto& c : cases) {
        EXPECT_EQ(engine::FormatNumber(c.Value), c.Text);
    }
    EXPECT_EQ(engine::FormatNumber(std::int64_t{25}), "25");
}

}  // namespace
}  // namespace sneaky::testing
