/*
 * Drives the shipped ranking scene through its own buttons and checks which panels can be found by
 * name, the time scale and the active scene. SetUp loads the ranking scene, so a test starts in a
 * running game. A name lookup finds shown objects only, so a hidden panel and an absent one read
 * the same here. Clicks act on panels and time at once, while a change of scene shows only after a
 * Step.
 */
#include <string>

#include "engine/Button.h"
#include "engine/NumberFormat.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayManager.h"
#include "game/flow/SceneIndex.h"
#include "game/rules/TimeScoreManager.h"
#include "game/ui/UIGameplayManager.h"
#include "tests/game/GameFixture.h"

namespace sneaky::testing {
namespace {

// The shipped classrooms' screens, driven through their buttons as a player would press them.
class ClassroomScreensTest : public GameFixture {
protected:
    void SetUp() override {
        UseShippedScenes();
        Load(SceneIndex::RankingMode);
    }

    bool Shown(const char* name) const { return world.Find(name) != nullptr; }
    float TimeScale() const { return world.GetTime().TimeScale(); }

    // Clicks the one shown button of that name.
    void Click(const char* name) {
        engine::GameObject* object = world.Find(name);
        // A failed ASSERT leaves this helper only; the calling test carries on with its next line.
        ASSERT_NE(object, nullptr) << name << " is not shown";
        object->GetComponent<engine::Button>()->Click();
    }

    void EndGame(EndGameType type) { GameManager::Instance()->OnEndGame.Raise(type); }
};

TEST_F(ClassroomScreensTest, PlayShowsTheInGamePanelAndPauseFreezesUntilContinue) {
    const GameplayManager& coordinator = *GameManager::Instance()->GameplayManager;
    ASSERT_TRUE(coordinator.UIManager);
    EXPECT_TRUE(Shown("InGamePanel"));
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_FALSE(Shown("EndGamePanel"));

    Click("PauseButton");
    EXPECT_TRUE(Shown("PausePanel"));
    EXPECT_FALSE(Shown("InGamePanel"));
    EXPECT_EQ(TimeScale(), 0.0f);
    // Read after the click, so the exact comparison below fails if even one of the 120 paused
    // frames adds to the score.
    const float score = coordinator.TimeScoreManager->CurrentTimeScore;
    Step(120);
    EXPECT_EQ(coordinator.TimeScoreManager->CurrentTimeScore, score);

    Click("ContinueButton");
    EXPECT_TRUE(Shown("InGamePanel"));
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(ClassroomScreensTest, LeavingAPausedGameLetsTimeRunAgain) {
    const struct {
        const char* Button;
        int Scene;
    } cases[] = {{"RestartButton", SceneIndex::RankingMode}, {"MenuButton", SceneIndex::Menu}};
    for (const auto& c : cases) {
        // Each case needs a fresh running game, since the button pressed in the one before has
        // left it.
        Load(SceneIndex::RankingMode);
        Click("PauseButton");
        Click(c.Button);
        // Checked before the Step: leaving has to free time by itself, without help from the scene
        // load that follows.
        EXPECT_EQ(TimeScale(), 1.0f) << c.Button;
        Step();
        EXPECT_EQ(world.ActiveSceneIndex(), c.Scene) << c.Button;
    }
}

TEST_F(ClassroomScreensTest, TheEndPanelRevealsTheResultAndOffersRestartAndMenu) {
    Step(90);
    EndGame(EndGameType::HungryOrThirsty);
    const float score =
        GameManager::Instance()->GameplayManager->TimeScoreManager->CurrentTimeScore;
    Step(120);
    // The panel is open by now but its title is not, which fixes the order: the panel first, its
    // parts later.
    EXPECT_TRUE(Shown("EndGamePanel"));
    EXPECT_FALSE(Shown("InGamePanel"));
    EXPECT_FALSE(Shown("EndTitle"));

    const auto& tuning = data.UIGameplayTuning;
    // One second until the title, then the three tuned waits, at 60 frames a second. The cast
    // drops a fraction of a frame and each part may land a frame late, so four frames are added:
    // waits adding up to 1.5 would give 150 + 4 = 154.
    Step(static_cast<int>((1.0f + tuning._timeWaitToShowReward + tuning._timeWaitToShowBestScore +
                           tuning._timeWaitToShowContinueButton) *
                          60.0f) +
         4);
    ASSERT_TRUE(Shown("EndTitle"));
    EXPECT_EQ(world.Find("EndTitle")->GetComponent<engine::Text>()->Value,
              tuning._endByHungryThirstyTitle);
    EXPECT_TRUE(Shown("PlayDoubleMoneyAdsButton"));
    // The score was read right after the end was raised, so the label matches only if the score
    // has stood still since then.
    EXPECT_EQ(world.Find("EndTimeScoreLabel")->GetComponent<engine::Text>()->Value,
              engine::FormatNumber(score))
        << "written while the panel was hidden";

    Click("RestartButton");
    Step();
    EXPECT_EQ(world.ActiveSceneIndex(), SceneIndex::RankingMode);
    EXPECT_TRUE(Shown("InGamePanel"));
    EXPECT_FALSE(Shown("EndGamePanel"));
}

TEST_F(ClassroomScreensTest, LosingFocusPausesTheGame) {
    // Losing focus leads to the same panel and frozen time as the pause button, and Continue is
    // the way out of both.
    world.SetApplicationFocus(false);
    EXPECT_TRUE(Shown("PausePanel"));
    EXPECT_EQ(TimeScale(), 0.0f);
    Click("ContinueButton");
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(ClassroomScreensTest, TheMenuSceneShowsItsTitle) {
    Load(SceneIndex::Menu);
    EXPECT_TRUE(Shown("MenuTitle"));
}

}  // namespace
}  // namespace sneaky::testing
