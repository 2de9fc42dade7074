/*
 * Tests the panel controller on a small screen built by hand: switching panels, freezing time, the
 * timed reveal of the end panel, restart, menu and loss of focus. SetUp registers two scenes and
 * loads the second, where BuildScreen makes the panels, wires the controller and keeps pointers to
 * them in screen. Tests then press handlers or raise the end event and read the result as strings
 * of 1s and 0s. Panels and time scale change at once; the reveal and scene loads need frames to
 * pass.
 */
#include "game/ui/UIGameplayManager.h"

#include <cmath>
#include <memory>

#include "content/scenes/ManagersObject.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/flow/GameManager.h"
#include "game/ui/PauseButtonBehavior.h"
#include "tests/game/GameFixture.h"

namespace sneaky::testing {
namespace {

// A screen of plain objects: three panels in the list, one panel outside it, and the end panel's
// title and three parts as its children.
struct Screen {
    UIGameplayManager* UI = nullptr;
    engine::GameObject* InGame = nullptr;
    engine::GameObject* Pause = nullptr;
    engine::GameObject* End = nullptr;
    engine::GameObject* Outside = nullptr;
    engine::Text* Title = nullptr;
    engine::GameObject* Reward = nullptr;
    engine::GameObject* BestScore = nullptr;
    engine::GameObject* Continue = nullptr;
    ButtonBehavior* OpenClose = nullptr;
    PauseButtonBehavior* PauseOpenClose = nullptr;
};

// The waits all differ, so two parts revealed in each other's place would be noticed. At 60 frames
// a second they come to 30, 15 and 45 frames.
constexpr float kRewardWait = 0.5f;
constexpr float kBestScoreWait = 0.25f;
constexpr float kContinueWait = 0.75f;

class UIGameplayManagerTest : public GameFixture {
protected:
    void SetUp() override {
        // The position in this list is the scene index: 0 is the menu and 1 the screen under test.
        // The restart and menu test relies on it.
        world.SetBuildSettings({
            [this](engine::World& w) {
                content::BuildManagersObject(w, data);
                w.CreateObject("Menu");
            },
            [this](engine::World& w) { BuildScreen(w); },
        });
        Load(1);
    }

    void BuildScreen(engine::World& w) {
        content::BuildManagersObject(w, data);
        screen.InGame = &w.CreateObject("InGamePanel");
        screen.Pause = &w.CreateObject("PausePanel");
        screen.End = &w.CreateObject("EndGamePanel");
        screen.Outside = &w.CreateObject("OutsidePanel");
        engine::Transform* end = &screen.End->GetTransform();
        // The four parts are children of the end panel, so they are seen only while it is open,
        // yet each has an active flag of its own.
        screen.Title = &w.CreateObject("Title", end).AddComponent<engine::Text>();
        screen.Reward = &w.CreateObject("Reward", end);
        screen.BestScore = &w.CreateObject("BestScore", end);
        screen.Continue = &w.CreateObject("Continue", end);

        engine::GameObject& object = w.CreateObject("UIManager");
        UIGameplayManager& ui = object.AddComponent<UIGameplayManager>();
        ui._dontShowInFirstLoad = {screen.Pause, screen.End};
        // The outside panel is left out on purpose: showing a listed panel must not touch it.
        ui._panels = {screen.InGame, screen.Pause, screen.End};
        ui._inGamePanel = screen.InGame;
        ui._pausePanel = screen.Pause;
        ui._endGamePanel = screen.End;
        ui._titleText = screen.Title;
        ui._timeWaitToShowReward = kRewardWait;
        ui._rewardPanel = screen.Reward;
        ui._timeWaitToShowBestScore = kBestScoreWait;
        ui._bestScore = screen.BestScore;
        ui._timeWaitToShowContinueButton = kContinueWait;
        ui._continueButton = screen.Continue;
        ui._endByDetectedTitle = "Caught";
        ui._endByHungryThirstyTitle = "Starved";
        ui._endByTimesUpTitle = "Time is up";
        screen.UI = &ui;
        // Two kinds of open and close button: the plain one switches panels only, and the pause
        // one freezes and frees time as well.
        screen.OpenClose = &w.CreateObject("OpenClose").AddComponent<ButtonBehavior>();
        screen.PauseOpenClose =
            &w.CreateObject("PauseOpenClose").AddComponent<PauseButtonBehavior>();
    }

    // Steps whole frames covering `seconds` of game time at time scale 1.
    void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds * 60.0f))); }

    // Which of the four panels are shown, as a string of 1s and 0s: in-game, pause, end, outside.
    std::string Shown() const {
        std::string shown;
        for (const engine::GameObject* panel :
             {screen.InGame, screen.Pause, screen.End, screen.Outside}) {
            // Reads the panel's own flag and not whether its parents are shown; Revealed does the
            // same, so it can tell the parts apart even under a hidden end panel.
            shown += panel->ActiveSelf() ? '1' : '0';
        }
        return shown;
    }
    // The end panel's parts: title, reward, best score, continue.
    std::string Revealed() const {
        std::string shown;
        for (const engine::GameObject* part :
             {&screen.Title->GetGameObject(), screen.Reward, screen.BestScore, screen.Continue}) {
            shown += part->ActiveSelf() ? '1' : '0';
        }
        return shown;
    }
    // Takes the panels in the order Shown writes them, and at most four characters, as each one is
    // an index into the array. It sets the flags directly, without the controller, to give a test
    // its starting point.
    void SetShown(const std::string& shown) {
        engine::GameObject* panels[] = {screen.InGame, screen.Pause, screen.End, screen.Outside};
        for (std::size_t i = 0; i < shown.size(); ++i) {
            panels[i]->SetActive(shown[i] == '1');
        }
    }
    // Frames stepped until the end panel's parts read `revealed`; stops after ten seconds.
    int FramesUntilRevealed(const std::string& revealed) {
        int frames = 0;
        // A state that is never reached returns 600, which is far from the waits the caller
        // compares it with.
        while (Revealed() != revealed && frames < 600) {
            Step();
            ++frames;
        }
        return frames;
    }
    void EndGameUI(EndGameType type) { GameManager::Instance()->OnEndGameUI.Raise(type); }
    float TimeScale() { return world.GetTime().TimeScale(); }

    // Plain pointers to objects the world owns, set anew each time scene 1 is built, so a reload
    // replaces them.
    Screen screen;
};

TEST_F(UIGameplayManagerTest, FirstLoadShowsOnlyThePanelsNotKeptHidden) {
    // The in-game and outside panels show; the pause and end panels were given as hidden on first
    // load.
    EXPECT_EQ(Shown(), "1001");
}

TEST_F(UIGameplayManagerTest, ShowPanelSwitching) {
    // The order must match the panels array in the loop below, which these values index.
    enum Target { InGame, Pause, End, Outside };
    const struct {
        const char* Before;
        bool IsShow;
        Target Panel;
        const char* After;
    } cases[] = {
        {"1000", true, Pause, "0100"},    // showing a panel hides the list's other panels
        {"1100", true, Pause, "0100"},    // it stays shown itself
        {"1110", false, Pause, "1010"},   // hiding touches only that panel
        {"0000", false, InGame, "0000"},  // hiding a hidden panel changes nothing
        {"1110", true, Outside, "0001"},  // a panel outside the list hides the whole list
        {"0101", true, End, "0011"},      // panels outside the list are left alone
    };
    for (const auto& c : cases) {
        // Sets all four panels, so a case does not depend on the one before. For "1110" and
        // showing Outside, the three listed panels go off and the fourth comes on, giving "0001".
        SetShown(c.Before);
        engine::GameObject* panels[] = {screen.InGame, screen.Pause, screen.End, screen.Outside};
        screen.UI->ShowPanel(c.IsShow, *panels[c.Panel]);
        EXPECT_EQ(Shown(), c.After) << c.Before << (c.IsShow ? " show " : " hide ") << c.Panel;
    }
}

TEST_F(UIGameplayManagerTest, PauseAndResumeFreezeAndFreeGameTime) {
    screen.PauseOpenClose->OpenPanelButton(*screen.Pause);
    EXPECT_EQ(Shown(), "0101");
    EXPECT_EQ(TimeScale(), 0.0f);
    const double pausedAt = world.GetTime().GameTime();
    Step(30);
    // An exact match: thirty frames at time scale 0 add nothing to game time.
    EXPECT_EQ(world.GetTime().GameTime(), pausedAt);

    // The argument is the panel to go back to, not the one to close: in-game is shown, and pause
    // goes off with the rest of the list.
    screen.PauseOpenClose->ClosePanelButton(*screen.InGame);
    EXPECT_EQ(Shown(), "1001");
    EXPECT_EQ(TimeScale(), 1.0f);

    // The plain button and the controller's own handlers switch panels and leave time alone, or
    // change time and leave panels alone.
    screen.OpenClose->OpenPanelButton(*screen.Pause);
    EXPECT_EQ(Shown(), "0101");
    EXPECT_EQ(TimeScale(), 1.0f);
    screen.OpenClose->ClosePanelButton(*screen.InGame);
    EXPECT_EQ(Shown(), "1001");
    screen.UI->PauseButton();
    screen.UI->TimeFrozing();
    EXPECT_EQ(Shown(), "0101");
    EXPECT_EQ(TimeScale(), 0.0f);
    screen.UI->ContinueButton();
    screen.UI->TimeFree();
    EXPECT_EQ(Shown(), "1001");
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(UIGameplayManagerTest, TheEndPanelRevealsItsPartsAfterTheirWaits) {
    EndGameUI(EndGameType::TimesUp);
    // No frame has passed yet: raising the event opens the panel, sets the title's text and hides
    // all four parts at once.
    EXPECT_EQ(Shown(), "0011");
    EXPECT_EQ(screen.Title->Value, "Time is up");
    EXPECT_EQ(Revealed(), "0000");

    // Each part appears its wait after the one before, give or take the frame it lands in.
    const struct {
        float Wait;
        const char* After;
    } steps[] = {
        {1.0f, "1000"},
        {kRewardWait, "1100"},
        {kBestScoreWait, "1110"},
        {kContinueWait, "1111"},
    };
    for (const auto& step : steps) {
        // Counted from the part before, not from the end of the game, so the expected frames are
        // 60, 30, 15 and 45.
        const int frames = FramesUntilRevealed(step.After);
        EXPECT_NEAR(frames, step.Wait * 60.0f, 1.0f) << step.After;
    }
}

TEST_F(UIGameplayManagerTest, EachCauseHasItsTitle) {
    const struct {
        EndGameType Type;
        const char* Title;
    } cases[] = {
        {EndGameType::BeingDetected, "Caught"},
        {EndGameType::HungryOrThirsty, "Starved"},
        {EndGameType::TimesUp, "Time is up"},
    };
    for (const auto& c : cases) {
        EndGameUI(c.Type);
        EXPECT_EQ(screen.Title->Value, c.Title);
    }
    // A value outside the three causes. The last case above was TimesUp, so its title is the one
    // that must remain.
    EndGameUI(static_cast<EndGameType>(7));
    EXPECT_EQ(screen.Title->Value, "Time is up") << "an unknown cause keeps the title";
}

TEST_F(UIGameplayManagerTest, TheRevealStandsStillWhileTimeIsFrozen) {
    screen.UI->TimeFrozing();
    EndGameUI(EndGameType::BeingDetected);
    // Ten seconds of frames, four times the 2.5 seconds of the whole reveal, so a wait that
    // ignored the time scale would show here.
    Step(600);
    EXPECT_EQ(Revealed(), "0000");
    screen.UI->TimeFree();
    // One second for the title and a frame for it to land, 61 frames in all. None of the frozen
    // ones count towards it.
    StepSeconds(1.0f + 1.0f / 60.0f);
    EXPECT_EQ(Revealed(), "1000");
}

TEST_F(UIGameplayManagerTest, ASecondEndRestartsTheReveal) {
    EndGameUI(EndGameType::HungryOrThirsty);
    // 1.4 seconds, or 84 frames: past the title at 60 and just short of the reward at 90.
    StepSeconds(1.0f + kRewardWait - 0.1f);
    EXPECT_EQ(Revealed(), "1000");

    EndGameUI(EndGameType::BeingDetected);
    EXPECT_EQ(screen.Title->Value, "Caught");
    EXPECT_EQ(Revealed(), "0000");
    // Now 114 frames after the first end but only 30 after the second, whose title is due at 60.
    StepSeconds(0.5f);
    EXPECT_EQ(Revealed(), "0000") << "the first reveal would have shown the reward by now";
    // 61 more frames make 91 since the second end, just past its title at 60 and its reward at 90.
    StepSeconds(0.5f + kRewardWait + 1.0f / 60.0f);
    EXPECT_EQ(Revealed(), "1100");
    // Another 60 frames make 151, past the best score at 105 and the continue button at 150.
    StepSeconds(kBestScoreWait + kContinueWait);
    EXPECT_EQ(Revealed(), "1111");
}

TEST_F(UIGameplayManagerTest, RestartReloadsThisSceneAndMenuLoadsSceneZero) {
    screen.UI->RestartButton();
    // Logged by the click itself, before the frame in which the scene is loaded again.
    EXPECT_EQ(log.back().Text, "Stop Play endByTimesUp sound");
    Step();
    EXPECT_EQ(world.ActiveSceneIndex(), 1);
    EXPECT_NE(world.Find("InGamePanel"), nullptr);

    // Leaves only the menu button's lines, which are then checked by position. The size is
    // asserted first because the indexes below depend on it.
    log.clear();
    screen.UI->MenuButton();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].Text, "Stop Play classroomNoisy sound");
    EXPECT_EQ(log[1].Text, "Stop Play classroomSilence sound");
    EXPECT_EQ(log[2].Text, "Stop Play eating sound");
    EXPECT_EQ(log[3].Text, "Stop Play endByTimesUp sound");
    EXPECT_NE(world.Find("InGamePanel"), nullptr) << "the load waits for the next frame";
    Step();
    EXPECT_EQ(world.ActiveSceneIndex(), 0);
    EXPECT_NE(world.Find("Menu"), nullptr);
}

TEST_F(UIGameplayManagerTest, LosingFocusDuringPlayPausesTheGame) {
    // Gaining focus during play must not pause the game or move a panel.
    world.SetApplicationFocus(true);
    EXPECT_EQ(Shown(), "1001");
    world.SetApplicationFocus(false);
    EXPECT_EQ(Shown(), "0101");
    EXPECT_EQ(TimeScale(), 0.0f);

    // Coming back leaves the game paused until the player continues.
    world.SetApplicationFocus(true);
    EXPECT_EQ(Shown(), "0101");
    EXPECT_EQ(TimeScale(), 0.0f);

    // Once the game is over, looking away changes nothing.
    screen.UI->TimeFree();
    EndGameUI(EndGameType::TimesUp);
    world.SetApplicationFocus(false);
    EXPECT_EQ(Shown(), "0011");
    EXPECT_EQ(TimeScale(), 1.0f);
}

}  // namespace
}  // namespace sneaky::testing
