/*
 * Checks that one game manager lives through the scene loads while copies of it, the gameplay
 * coordinators and their subscriptions come and go. The tests load shipped scenes or a custom one,
 * then inspect the singleton, the coordinator registered with it and how often OnGameStart is
 * raised. Comparing subscription counts between loads shows whether scene components take back
 * what they subscribed.
 */
#include "game/flow/GameManager.h"

#include "engine/World.h"
#include "game/flow/DontDestroyOnLoad.h"
#include "game/flow/GameplayManager.h"
#include "game/flow/SceneIndex.h"
#include "tests/game/GameFixture.h"

namespace sneaky::testing {
namespace {

class GameManagerTest : public GameFixture {
protected:
    void SetUp() override { UseShippedScenes(); }

    int LiveGameManagers() const {
        return static_cast<int>(world.FindObjectsOfType<GameManager>().size());
    }
};

TEST_F(GameManagerTest, TheFirstGameManagerSurvivesEveryLoadAndCopiesRemoveThemselves) {
    Load(SceneIndex::Menu);
    GameManager* first = GameManager::Instance().Get();
    ASSERT_NE(first, nullptr);
    // Set by hand so that a manager that was replaced or reset by a load would show up as a
    // changed state in the loop.
    first->GameState = GameState::RankingMode;

    for (int scene : {SceneIndex::RankingMode, SceneIndex::StoryMode, SceneIndex::Menu}) {
        Load(scene);
        EXPECT_EQ(GameManager::Instance().Get(), first) << "scene " << scene;
        EXPECT_EQ(LiveGameManagers(), 1) << "scene " << scene;
        EXPECT_EQ(first->GameState, GameState::RankingMode);
        EXPECT_TRUE(first->SoundManager.IsLive());
    }
    // The copies' objects (with their sound outputs) are gone, not only hidden.
    EXPECT_EQ(world.FindObjectsOfType<DontDestroyOnLoad>().size(), 1u);
}

TEST_F(GameManagerTest, AGameplaySceneStartedOnItsOwnCreatesTheGameManagerFirst) {
    Load(SceneIndex::RankingMode);
    ASSERT_TRUE(GameManager::Instance());
    EXPECT_TRUE(GameManager::Instance()->GetGameObject().IsPersistent());
    EXPECT_EQ(world.GetTime().TargetFrameRate(), 60);
}

TEST_F(GameManagerTest, EachGameplayLoadRegistersItsCoordinatorAndStartsOneGame) {
    Load(SceneIndex::Menu);
    GameManager& gameManager = *GameManager::Instance();
    EXPECT_FALSE(gameManager.GameplayManager);

    int starts = 0;
    // A plain struct, not a component, so scene loads leave its subscription alone and it can
    // count across them.
    struct Counter {
        int* Count;
        void OnStart() { ++*Count; }
    } counter{&starts};
    gameManager.OnGameStart.Subscribe(counter, &Counter::OnStart);

    Load(SceneIndex::StoryMode);
    // Held as a Ref so that the test can see it turn false once the next load has destroyed this
    // coordinator.
    const engine::Ref<GameplayManager> firstCoordinator = gameManager.GameplayManager;
    ASSERT_TRUE(firstCoordinator);
    EXPECT_EQ(starts, 1);
    // Taken with one gameplay scene loaded. The same number after the second load means the old
    // scene removed as many subscriptions as the new one added.
    const std::size_t subscribers = gameManager.OnGameStart.SubscriptionCount();

    Load(SceneIndex::StoryMode);
    EXPECT_EQ(starts, 2);
    EXPECT_FALSE(firstCoordinator);
    EXPECT_TRUE(gameManager.GameplayManager);
    EXPECT_EQ(gameManager.OnGameStart.SubscriptionCount(), subscribers);

    Load(SceneIndex::Menu);
    // Still names the destroyed coordinator, which is no live one.
    EXPECT_FALSE(gameManager.GameplayManager);
    EXPECT_NE(gameManager.GameplayManager.Raw(), nullptr);
    // The counter, and the interstitial cadence on the run-wide ads object.
    EXPECT_EQ(gameManager.OnGameStart.SubscriptionCount(), 2u);
    EXPECT_EQ(gameManager.OnEndGame.SubscriptionCount(), 0u);
    // The counter is a local, while the manager lives until the fixture's world is destroyed, so
    // the subscription has to end first.
    gameManager.OnGameStart.Unsubscribe(counter, &Counter::OnStart);
}

// Counts OnGameStart raises from its creation on, as a scene component would.
class GameStartCounter : public engine::Component {
public:
    int Starts = 0;
    void OnStart() { ++Starts; }

protected:
    void OnCreate() override {
        GameManager::Instance()->OnGameStart.Subscribe(*this, &GameStartCounter::OnStart);
    }
    void OnDestroy() override {
        GameManager::Instance()->OnGameStart.Unsubscribe(*this, &GameStartCounter::OnStart);
    }
};

TEST_F(GameManagerTest, ASecondCoordinatorInTheSameSceneIsNotRegisteredButStillStartsAGame) {
    GameStartCounter* counter = nullptr;
    world.SetBuildSettings({[this, &counter](engine::World& w) {
        content::BuildSettings(
            std::make_shared<content::ContentData>(data))[SceneIndex::RankingMode](w);
        // The shipped scene's coordinator is created before this one and keeps its registration;
        // this one only adds a second start.
        w.CreateObject("Second").AddComponent<GameplayManager>();
        // Created after both coordinators and still expected to count two, so the starts must be
        // raised after the scene has been built.
        counter = &w.CreateObject("Counter").AddComponent<GameStartCounter>();
    }});
    Load(0);
    EXPECT_EQ(GameManager::Instance()->GameplayManager->GetGameObject().Name(), "GameplayManager");
    EXPECT_EQ(counter->Starts, 2);
    // Further frames show that a coordinator starts its game once and not on each frame.
    Step(3);
    EXPECT_EQ(counter->Starts, 2);
}

}  // namespace
}  // namespace sneaky::testing
