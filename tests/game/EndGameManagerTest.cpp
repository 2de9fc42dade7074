/*
 * Follows the end of a game from the OnEndGame raise, through a wait of two seconds of game time,
 * to the sound and object of the cause and the OnEndGameUI raise. SetUp() builds the ranking scene
 * with a recorder in it, and its Load(0) also runs the first frame, so the tests begin in a
 * started game. They raise a cause through EndGame(), step an exact number of frames and compare
 * the recorder and the log, which both keep frame numbers.
 */
#include "game/rules/EndGameManager.h"

#include "content/scenes/ManagersObject.h"
#include "content/scenes/classroom/ClassroomObjects.h"
#include "engine/World.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayManager.h"
#include "game/flow/SceneIndex.h"
#include "game/rules/EndGameByDetectedOrHungryThirstyManager.h"
#include "tests/game/GameFixture.h"

namespace sneaky::testing {
namespace {

// Records every OnEndGameUI with the frame it came in.
class EndGameUIRecorder : public engine::Component {
public:
    std::vector<std::pair<EndGameType, std::int64_t>> Raises;
    void OnEndGameUI(EndGameType type) {
        Raises.emplace_back(type, GetWorld().GetTime().FrameCount());
    }

protected:
    // Needs the game manager to exist already, so the recorder is created after the rest of the
    // scene.
    void OnCreate() override {
        GameManager::Instance()->OnEndGameUI.Subscribe(*this, &EndGameUIRecorder::OnEndGameUI);
    }
    // The game manager outlives the scene while the recorder goes with it, so the subscription has
    // to be taken back here.
    void OnDestroy() override {
        GameManager::Instance()->OnEndGameUI.Unsubscribe(*this, &EndGameUIRecorder::OnEndGameUI);
    }
};

class EndGameManagerTest : public GameFixture {
protected:
    static constexpr int kTwoSeconds = 120;  // frames of 1/60 s

    void SetUp() override {
        world.SetBuildSettings({[this](engine::World& w) {
            content::BuildSettings(
                std::make_shared<content::ContentData>(data))[SceneIndex::RankingMode](w);
            // Runs again on each load, so `recorder` points at the recorder of the newest scene,
            // whose list starts empty.
            recorder = &w.CreateObject("Recorder").AddComponent<EndGameUIRecorder>();
        }});
        Load(0);
    }

    void EndGame(EndGameType type) { GameManager::Instance()->OnEndGame.Raise(type); }
    // Goes through the coordinator's reference because tests also need the marker while it is
    // inactive, when a search by name would not do.
    engine::GameObject& Marker() {
        return *GameManager::Instance()->GameplayManager->DetectedShowing;
    }
    bool Shown(const char* name) const { return world.Find(name) != nullptr; }

    EndGameUIRecorder* recorder = nullptr;
};

TEST_F(EndGameManagerTest, CaughtBarksAtOnceThenEndsTwoSecondsLater) {
    // No frame passes between this line and the raise, so the bark must carry this same frame
    // number.
    const std::int64_t caughtFrame = world.GetTime().FrameCount();
    EndGame(EndGameType::BeingDetected);
    EXPECT_EQ(FrameOf("Play dogBark sound"), caughtFrame);
    EXPECT_TRUE(Marker().ActiveSelf());
    EXPECT_EQ(Marker().GetTransform().Position(),
              (engine::Vector3{data.DetectedDirection.x, data.DetectedDirection.y, 0.0f}));

    // 119 frames leave the wait one frame short and the single step below completes it, which
    // fixes the result at exactly caughtFrame + 120.
    Step(kTwoSeconds - 1);
    EXPECT_FALSE(FrameOf("Play endByBeingDetected sound"));
    EXPECT_FALSE(Shown("EndByDetected"));
    EXPECT_TRUE(recorder->Raises.empty());

    Step();
    EXPECT_EQ(FrameOf("Play endByBeingDetected sound"), caughtFrame + kTwoSeconds);
    EXPECT_TRUE(Shown("EndByDetected"));
    EXPECT_FALSE(Shown("EndHungryThirsty"));
    ASSERT_EQ(recorder->Raises.size(), 1u);
    EXPECT_EQ(recorder->Raises[0],
              std::make_pair(EndGameType::BeingDetected, caughtFrame + kTwoSeconds));
}

TEST_F(EndGameManagerTest, EachCausePlaysItsSoundAndShowsItsObject) {
    const struct {
        EndGameType Type;
        const char* Sound;
        const char* Object;
    } cases[] = {
        {EndGameType::HungryOrThirsty, "Play endByHungryOrThirsty sound", "EndHungryThirsty"},
        {EndGameType::TimesUp, "Play endByTimesUp sound", "EndByTimesUp"},
    };
    for (const auto& c : cases) {
        // Each cause needs a new game, since a game accepts only its first end.
        Load(0);
        // Drops the lines logged by the load, so the check after the raise sees only what the
        // raise itself logs. Unlike being caught, these causes log nothing and show no marker at
        // that point.
        log.clear();
        EndGame(c.Type);
        EXPECT_TRUE(log.empty()) << c.Sound;
        EXPECT_FALSE(Marker().ActiveSelf());
        Step(kTwoSeconds);
        EXPECT_EQ(CountOf(c.Sound), 1) << c.Sound;
        EXPECT_TRUE(Shown(c.Object)) << c.Object;
        EXPECT_FALSE(Shown("EndByDetected"));
        ASSERT_EQ(recorder->Raises.size(), 1u);
        EXPECT_EQ(recorder->Raises[0].first, c.Type);
    }
}

TEST_F(EndGameManagerTest, OnlyTheFirstEndOfAGameCounts) {
    EndGame(EndGameType::HungryOrThirsty);
    // After 10 of 120 frames the first sequence is still waiting, so the other causes arrive in
    // the middle of it. The 240 frames that follow would be enough for a second wait to finish,
    // had one begun.
    Step(10);
    EndGame(EndGameType::BeingDetected);
    EndGame(EndGameType::TimesUp);
    Step(2 * kTwoSeconds);
    EXPECT_EQ(CountOf("Play dogBark sound"), 0);
    EXPECT_EQ(CountOf("Play endByHungryOrThirsty sound"), 1);
    EXPECT_EQ(CountOf("Play endByTimesUp sound"), 0);
    ASSERT_EQ(recorder->Raises.size(), 1u);
    EXPECT_EQ(recorder->Raises[0].first, EndGameType::HungryOrThirsty);
}

TEST_F(EndGameManagerTest, TheWaitFollowsGameTimeAndStandsStillAtTimeScaleZero) {
    EndGame(EndGameType::HungryOrThirsty);
    // Half of the wait passes here. The 1200 frames at time scale 0 add nothing to it, so 60 more
    // are needed afterwards: 59 leave it open and one more ends it.
    Step(60);
    world.GetTime().SetTimeScale(0.0f);
    Step(10 * kTwoSeconds);
    EXPECT_TRUE(recorder->Raises.empty());
    world.GetTime().SetTimeScale(1.0f);
    Step(59);
    EXPECT_TRUE(recorder->Raises.empty());
    Step();
    EXPECT_EQ(recorder->Raises.size(), 1u);
}

TEST_F(EndGameManagerTest, LeavingTheSceneDuringTheWaitEndsTheSequence) {
    EndGame(EndGameType::BeingDetected);
    Step(30);
    // The recorder goes with the scene; count through a fresh one in the next scene.
    Load(0);
    // 240 frames are twice the whole wait, so a sequence that had outlived its scene would have
    // played its sound by now.
    Step(2 * kTwoSeconds);
    EXPECT_EQ(CountOf("Play endByBeingDetected sound"), 0);
    EXPECT_TRUE(recorder->Raises.empty());
}

TEST_F(EndGameManagerTest, ACauseOutsideTheThreeStillOpensTheEndScreensWithNothingShown) {
    // The cause selects only the sound and the object; the wait and the OnEndGameUI raise happen
    // for any value, and the value is passed on unchanged.
    const auto unknown = static_cast<EndGameType>(7);
    log.clear();
    EndGame(unknown);
    Step(kTwoSeconds);
    ASSERT_EQ(recorder->Raises.size(), 1u);
    EXPECT_EQ(recorder->Raises[0].first, unknown);
    EXPECT_FALSE(Shown("EndByDetected") || Shown("EndHungryThirsty") || Shown("EndByTimesUp"));
    // The result step's upload of the new best is not the sequence's doing, nor are the ad
    // units' loads at start-up (on a world without ads, they fail).
    std::erase_if(log, [](const engine::LogLine& line) {
        // Lines are removed by prefix, and whatever else was logged still fails the empty check.
        return line.Text.starts_with("Error uploading") || line.Text.starts_with("Loading Ad") ||
               line.Text.starts_with("Banner Error") || line.Text.starts_with("Error loading Ad");
    });
    EXPECT_TRUE(log.empty());
}

TEST_F(EndGameManagerTest, GameStartHidesTheEndObjectsAndTheMarker) {
    // Replaces the shipped scene with a small one whose end objects and marker are plain objects,
    // so hiding them is left to the start of the game.
    world.SetBuildSettings({[this](engine::World& w) {
        content::BuildManagersObject(w, data);
        content::BuildCamera(w);
        content::BuildPaw(w);
        std::vector<engine::Ref<engine::GameObject>> shown;
        // The order matters, as the objects are used by index below: 0 to 2 go to SetEndObjects()
        // and 3 becomes the marker.
        for (const char* name : {"EndByDetected", "EndHungryThirsty", "EndByTimesUp", "Marker"}) {
            shown.emplace_back(w.CreateObject(name));
        }
        engine::GameObject& coordinator = w.CreateObject("GameplayManager");
        coordinator.AddComponent<GameplayManager>().DetectedShowing = shown[3];
        coordinator.AddComponent<EndGameByDetectedOrHungryThirstyManager>().SetEndObjects(
            shown[0], shown[1], shown[2]);
    }});
    world.LoadScene(0);
    Step();
    for (const char* name : {"EndByDetected", "EndHungryThirsty", "EndByTimesUp", "Marker"}) {
        EXPECT_FALSE(Shown(name)) << name;
    }
}

}  // namespace
}  // namespace sneaky::testing
