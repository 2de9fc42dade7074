/*
 * Plays a ranking game to its end over a test ad service and checks that a watched rewarded ad
 * turns 35 money into 70, on the label and in the player data. PlayOutFullScreenAd runs twice:
 * first for an ad that may cover the game after loading, then for the rewarded one.
 */
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Text.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManager.h"
#include "game/rules/TimeScoreManager.h"
#include "platform/ads/TestAdService.h"
#include "tests/game/ClassroomFixture.h"

namespace sneaky::testing {
namespace {

// Built before the fixture's world, which must not outlive its ads SDK.
struct TestAds {
    platform::ads::TestAdService ads;
};

// The order of the bases matters: they are built left to right and destroyed in reverse, so ads
// exists before ClassroomFixture takes its address.
class DoubleMoneyButtonTest : protected TestAds, public ClassroomFixture {
public:
    DoubleMoneyButtonTest() : ClassroomFixture(nullptr, &ads) {
        data.MoneyConvertedRateByTimeScore = {1.0f, 1.0f};
    }

    // Frames pass until no full-screen ad covers the game, and one more for its callbacks.
    void PlayOutFullScreenAd() {
        // The cap turns an ad that never closes into a failed check instead of an endless loop.
        for (int frames = 0; ads.CoversApp() && frames < 10000; ++frames) {
            Step();
        }
        Step();
    }

    std::string Label(const char* name) const {
        return world.Find(name)->GetComponent<engine::Text>()->Value;
    }
};

TEST_F(DoubleMoneyButtonTest, AWatchedAdDoublesTheMoneyTheEndPanelShows) {
    UseShippedScenes();
    Load(SceneIndex::RankingMode);
    PlayOutFullScreenAd();
    GameManager& game = *GameManager::Instance();
    // Set by hand so the reward is known: at the rate of 1 to 1, a score of 35 gives 35 money.
    game.GameplayManager->TimeScoreManager->CurrentTimeScore = 35.0f;
    game.OnEndGame.Raise(EndGameType::BeingDetected);
    for (int frames = 0; !world.Find("PlayDoubleMoneyAdsButton") && frames < 600; ++frames) {
        Step();
    }
    ASSERT_NE(world.Find("PlayDoubleMoneyAdsButton"), nullptr);
    EXPECT_EQ(Label("MoneyText"), "0") << "the money counts up as it is revealed";
    // One second of frames lets the count from 0 reach its final amount.
    Step(60);
    EXPECT_EQ(Label("MoneyText"), "35");

    world.Find("PlayDoubleMoneyAdsButton")->GetComponent<engine::Button>()->Click();
    Step();
    EXPECT_TRUE(ads.CoversApp()) << "the rewarded ad shows";
    PlayOutFullScreenAd();
    EXPECT_EQ(Label("MoneyText"), "70");
    EXPECT_EQ(game.PlayerDataManager->GetPlayerData().Money, 70);
}

}  // namespace
}  // namespace sneaky::testing
