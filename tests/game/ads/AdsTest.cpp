/*
 * Plays the ranking classroom and the menu against a test ad service and checks when ads load and
 * show, what a rewarded ad pays and what is logged when the service fails. AdsTest holds the
 * shared steps: start a game, let a full-screen ad run out, end with a chosen score, watch a
 * rewarded ad. The suites with parameters feed cases through those steps and compare log counts,
 * saved money and the money label. Service settings take effect from the moment they are changed,
 * so each test changes them just before the step that should meet them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/ads/AdsManager.h"
#include "game/ads/PlayInterstitialAds.h"
#include "game/ads/PlayRewardedAds.h"
#include "game/ads/RewardedAdsButton.h"
#include "game/data/PlayerDataManager.h"
#include "game/rules/ResultSummaryManager.h"
#include "game/rules/TimeScoreManager.h"
#include "platform/ads/TestAdService.h"
#include "tests/game/ClassroomFixture.h"

namespace sneaky::testing {
namespace {

using platform::ads::TestAdService;

// Built before the fixture's world, which must not outlive its ads SDK.
struct TestAds {
    TestAdService ads;
};

// The shipped scenes on our headless test ad service.
class AdsTest : private TestAds, public ClassroomFixture {
public:
    // Bases are built in the order they are listed, so ads already exists when its address goes to
    // ClassroomFixture. They are destroyed in reverse, which keeps the service alive until the
    // world is gone.
    AdsTest() : ClassroomFixture(nullptr, &ads) {
        // With both rates at 1 the conversion gives one known result: a time score of 35.5 becomes
        // 35 money.
        data.MoneyConvertedRateByTimeScore = {1.0f, 1.0f};
    }

    TestAdService& Service() { return ads; }
    AdsManager& Ads() const { return *AdsManager::Instance(); }

    /// Loads the ranking classroom, plays its first frame, and lets any ad its start shows run
    /// to its end.
    void StartRankingGame() {
        world.LoadScene(SceneIndex::RankingMode);
        Step();
        PlayOutFullScreenAd();
    }

    /// Frames pass until no full-screen ad covers the game; the next frame brings its callbacks.
    void PlayOutFullScreenAd() {
        // Without an ad the loop does not run and only the single Step below is played. The cap of
        // 10000 frames stops an ad that never ends from hanging the test.
        for (int frames = 0; ads.CoversApp() && frames < 10000; ++frames) {
            Step();
        }
        Step();
    }

    // The cast drops a part frame, so the time played can fall short of the request by less than
    // one frame.
    void PlaySeconds(float seconds) { Step(static_cast<int>(seconds / kFrameTime)); }

    void EndWithTimeScore(float seconds) {
        // The score must be set before the raise, because the game's money is worked out from it
        // when the ending arrives. It replaces whatever the played seconds had earned.
        GameManager::Instance()->GameplayManager->TimeScoreManager->CurrentTimeScore = seconds;
        GameManager::Instance()->OnEndGame.Raise(EndGameType::BeingDetected);
    }

    /// The double-money button's calls, with `type` as the reward.
    void WatchRewardedAd(RewardedType type) {
        // The type has to be in place before the ad completes, since completion pays by it.
        Ads().PlayRewardedAds->SetRewardedType(type);
        Ads().RewardedAds->ShowRewardedAd();
        // Asks for the next ad right after the show call; DoubleMoneyTwice runs this helper twice
        // and needs an ad each time.
        Ads().RewardedAds->LoadRewardedAd();
        PlayOutFullScreenAd();
    }

    // Money in the player's record. It can differ from MoneyLabel, which is the text on the result
    // screen: after two doublings they are 105 and 70.
    int SavedMoney() const {
        return GameManager::Instance()->PlayerDataManager->GetPlayerData().Money;
    }
    std::string MoneyLabel() const {
        return world.FindObjectOfType<ResultSummaryManager>()->_moneyText->Value;
    }
};

struct CadenceCase {
    // How many games must start without an interstitial before one shows.
    int NumberOfGameToPlayAds;
    int Games;
    // Game numbers counted from 1.
    std::vector<int> ShownAt;
};

// GoogleTest finds PrintTo by the parameter's type and uses it to name the case in a failure, in
// place of the raw bytes.
void PrintTo(const CadenceCase& c, std::ostream* out) {
    *out << "every " << c.NumberOfGameToPlayAds;
}

class InterstitialCadenceTest : public AdsTest,
                                public ::testing::WithParamInterface<CadenceCase> {};

TEST_P(InterstitialCadenceTest, TheInterstitialShowsAtTheStartAfterEnoughGamesWithout) {
    const CadenceCase& c = GetParam();
    data.Ads.NumberOfGameToPlayAds = c.NumberOfGameToPlayAds;
    UseShippedScenes();
    std::vector<int> shownAt;
    for (int game = 1; game <= c.Games; ++game) {
        // The count runs on over all the games, so a rise across this one start means that this
        // game showed the ad.
        const int before = CountOf("Showing Ad: Interstitial_Android");
        StartRankingGame();
        if (CountOf("Showing Ad: Interstitial_Android") > before) {
            shownAt.push_back(game);
        }
        PlaySeconds(1.5f);
    }
    EXPECT_EQ(shownAt, c.ShownAt);
    // For the first setting this is 1 + 2 = 3 loads, for the second 1 + 3 = 4.
    EXPECT_EQ(CountOf("Loading Ad: Interstitial_Android"), 1 + static_cast<int>(c.ShownAt.size()))
        << "once at start-up, then right after each show";
}

// With 4, games 1 to 4 start without the ad and game 5 shows it; the count begins again, so 6 to 9
// go without and 10 shows it. With 0 there is no wait and each start shows it.
INSTANTIATE_TEST_SUITE_P(Settings, InterstitialCadenceTest,
                         ::testing::Values(CadenceCase{4, 10, {5, 10}},
                                           CadenceCase{0, 3, {1, 2, 3}}),
                         [](const auto& info) {
                             // Gives Every4 and Every0. GoogleTest accepts only letters, digits
                             // and underscores here, and the names must differ.
                             return "Every" + std::to_string(info.param.NumberOfGameToPlayAds);
                         });

struct RewardCase {
    std::string Name;
    std::function<void(AdsTest&)> Watch;
    // Expected money in the player's record after Watch, starting from 35. For Add60Money that is
    // 35 + 60 = 95.
    int Saved;
    std::string Shown;
};

void PrintTo(const RewardCase& c, std::ostream* out) {
    *out << c.Name;
}

class RewardedAdTest : public AdsTest, public ::testing::WithParamInterface<RewardCase> {};

// The game earned 35 (35.5 s at 1 a second) before the ad.
TEST_P(RewardedAdTest, ACompletedRewardedAdPaysByItsTypeAndNothingElseDoes) {
    UseShippedScenes();
    StartRankingGame();
    PlaySeconds(1.5f);
    EndWithTimeScore(35.5f);
    // Every expected figure builds on this 35, so the test stops here if it is wrong.
    ASSERT_EQ(SavedMoney(), 35);
    GetParam().Watch(*this);
    EXPECT_EQ(SavedMoney(), GetParam().Saved);
    EXPECT_EQ(MoneyLabel(), GetParam().Shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedAdTest,
    ::testing::Values(
        RewardCase{"DoubleMoney", [](AdsTest& t) { t.WatchRewardedAd(RewardedType::doubleMoney); },
                   70, "70"},
        // The result manager's own record of the game's money does not change.
        RewardCase{"DoubleMoneyTwice",
                   [](AdsTest& t) {
                       // Each doubling adds the game's own 35 and not the current total: 35 + 35 +
                       // 35 = 105. The label shows 2 x 35 = 70 both times.
                       t.WatchRewardedAd(RewardedType::doubleMoney);
                       t.WatchRewardedAd(RewardedType::doubleMoney);
                   },
                   105, "70"},
        RewardCase{"Add60Money", [](AdsTest& t) { t.WatchRewardedAd(RewardedType::add60Money); },
                   95, "95"},
        RewardCase{"Skipped",
                   [](AdsTest& t) {
                       // Set only now, after the game has started and ended, so the skip can meet
                       // the rewarded ad alone.
                       t.Service().Settings().PlayerSkips = true;
                       t.WatchRewardedAd(RewardedType::doubleMoney);
                   },
                   35, "35"},
        RewardCase{"FailedToShow",
                   [](AdsTest& t) {
                       t.Service().Settings().FailShow = true;
                       t.WatchRewardedAd(RewardedType::doubleMoney);
                   },
                   35, "35"},
        RewardCase{"CompletedForAnotherUnitOrUndetermined",
                   [](AdsTest& t) {
                       // Calls the completion callback directly, with no ad played. Each call has
                       // just one of the two things a payment needs: the first is completed but
                       // for another unit, the second is for the right unit but not completed.
                       RewardedAdsButton& rewarded = *t.Ads().RewardedAds;
                       rewarded.OnShowComplete("Interstitial_Android",
                                               engine::AdsShowCompletionState::COMPLETED);
                       rewarded.OnShowComplete("Rewarded_Android",
                                               engine::AdsShowCompletionState::UNKNOWN);
                   },
                   35, "35"}),
    [](const auto& info) { return info.param.Name; });

struct FaultCase {
    std::string Name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*Inject)(platform::ads::TestAdSettings&);
    std::vector<std::string> Logged;
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.Name;
}

class AdFaultTest : public AdsTest, public ::testing::WithParamInterface<FaultCase> {};

// Every ad is asked for: the units at start-up, the rewarded ad in the first game, the
// interstitial at the second game's start.
TEST_P(AdFaultTest, EachFaultIsLoggedWithTheGamesOwnText) {
    // The fault must be in the settings before the scenes load, because initialisation and the
    // first loads happen at start-up.
    GetParam().Inject(Service().Settings());
    // With 0 no game has to pass first, so a game's start is enough to ask for the interstitial.
    data.Ads.NumberOfGameToPlayAds = 0;
    UseShippedScenes();
    StartRankingGame();
    PlaySeconds(1.5f);
    Ads().RewardedAds->ShowRewardedAd();
    PlayOutFullScreenAd();
    StartRankingGame();
    for (const std::string& line : GetParam().Logged) {
        // At least once, not exactly once: two games are started, and a fault may be met in both.
        EXPECT_GE(CountOf(line), 1) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, AdFaultTest,
    ::testing::Values(
        FaultCase{"Initialisation",
                  [](platform::ads::TestAdSettings& s) { s.FailInitialization = true; },
                  {"Ads initialization failed: INTERNAL_ERROR - injected fault: initialisation "
                   "fails",
                   "Banner Error: the ads SDK is not initialized",
                   "Error loading Ad Unit: Interstitial_Android - INITIALIZE_FAILED - the ads SDK "
                   "is not initialized",
                   "Error loading Ad Unit Rewarded_Android: INITIALIZE_FAILED - the ads SDK is not "
                   "initialized"}},
        FaultCase{"Load",
                  [](platform::ads::TestAdSettings& s) { s.FailLoad = true; },
                  {"Banner Error: injected fault: no ad to load",
                   "Error loading Ad Unit: Interstitial_Android - NO_FILL - injected fault: no ad "
                   "to load",
                   "Error loading Ad Unit Rewarded_Android: NO_FILL - injected fault: no ad to "
                   "load",
                   "Error showing Ad Unit Rewarded_Android: NOT_READY - Rewarded_Android is not "
                   "loaded"}},
        FaultCase{"Show",
                  [](platform::ads::TestAdSettings& s) { s.FailShow = true; },
                  {"Error showing Ad Unit Interstitial_Android: INTERNAL_ERROR - injected fault: "
                   "the ad cannot show",
                   "Error showing Ad Unit Rewarded_Android: INTERNAL_ERROR - injected fault: the "
                   "ad cannot show"}}),
    [](const auto& info) { return info.param.Name; });

TEST_F(AdsTest, ALaterScenesAdsObjectRemovesItselfAndTheUnitsLoadOnce) {
    UseShippedScenes();
    Load(SceneIndex::Menu);
    PlaySeconds(2.5f);
    ASSERT_TRUE(Service().ShownBanner()) << "the banner shows 2 s after start-up";
    // Kept to show later that the object left in the world is this very one and not a newer one
    // that took its place.
    AdsManager* first = AdsManager::Instance().Get();

    StartRankingGame();
    EXPECT_FALSE(Service().ShownBanner()) << "a game start hides the banner";
    // Longer than the banner's 2 s delay, so a routine started again by this scene would have
    // shown the banner by the last check.
    PlaySeconds(2.5f);
    StartRankingGame();
    PlaySeconds(2.5f);
    EXPECT_EQ(world.FindObjectsOfType<AdsManager>(), std::vector<AdsManager*>{first});
    EXPECT_EQ(world.FindObjectsOfType<PlayInterstitialAds>().size(), 1u);
    // A show is followed by a new load, so a single load also means that neither game showed the
    // interstitial.
    EXPECT_EQ(CountOf("Loading Ad: Interstitial_Android"), 1);
    EXPECT_EQ(CountOf("Loading Ad: Rewarded_Android"), 1);
    EXPECT_EQ(CountOf("Banner loaded"), 1);
    EXPECT_EQ(CountOf("Ads initialization complete."), 1);
    EXPECT_FALSE(Service().ShownBanner()) << "the start-up banner routine ran once";
}

}  // namespace
}  // namespace sneaky::testing
