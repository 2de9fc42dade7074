/*
 * Ends classroom games with a chosen time score and follows the result into the money label, the
 * saved player data and the leaderboard upload. Uploads travel over real HTTP to a loopback server
 * that keeps the paths it received, so tests wait for them in real time through Uploads(). A best
 * that cannot be sent yet is held by PendingBest, and the later tests check when it is written and
 * when it is cleared.
 */
#include "game/rules/ResultSummaryManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "game/data/JsonWork.h"
#include "game/data/PlayerDataManager.h"
#include "game/leaderboard/PendingBest.h"
#include "game/rules/TimeScoreManager.h"
#include "platform/http/CurlHttpTransport.h"
#include "tests/game/ClassroomFixture.h"
#include "tests/support/FileFailures.h"
#include "tests/support/LoopbackHttpServer.h"

namespace sneaky::testing {
namespace {

// Built before the fixture's world, which must not outlive the transport.
struct LoopbackLeaderboard {
    LoopbackHttpServer server{[](const std::string&) { return CannedResponse{}; }};
    platform::http::CurlHttpTransport http;
};

// Bases are built in the order listed, so LoopbackLeaderboard has to stay first: the
// ClassroomFixture constructor is handed the address of its transport.
class ResultSummaryTest : private LoopbackLeaderboard, public ClassroomFixture {
protected:
    ResultSummaryTest() : ClassroomFixture(&http) {
        // Story mode pays at the first rate and ranking mode at the second, so the same score
        // earns twice as much in ranking mode.
        data.MoneyConvertedRateByTimeScore = {1.0f, 2.0f};
        data.Leaderboard.webURL = server.Url() + "/lb/";
        // A named player with no best score and no money: any positive score is a new best, and
        // the name allows it to be uploaded.
        JsonWork::WriteJsonPlayerData({"Mimi", 0.0f, 0});
    }

    ResultSummaryManager& Result() const { return *world.FindObjectOfType<ResultSummaryManager>(); }
    PlayerDataManager& PlayerData() const { return *GameManager::Instance()->PlayerDataManager; }
    std::string MoneyLabel() const { return Result()._moneyText->Value; }

    void EndWithTimeScore(float seconds) {
        // The score must be in place before the event is raised, because the end of the game is
        // what turns it into a result.
        GameManager::Instance()->GameplayManager->TimeScoreManager->CurrentTimeScore = seconds;
        GameManager::Instance()->OnEndGame.Raise(EndGameType::BeingDetected);
    }

    /// The paths the leaderboard received once every request has finished. Frames a
    /// millisecond apart: the answer comes in real time, however fast frames are stepped.
    std::vector<std::string> Uploads() {
        // The frame limit keeps a request that never finishes from hanging the test: 20000 frames
        // are at least 20 seconds of sleep. With no request running the loop is skipped and the
        // paths are returned at once.
        for (int frames = 0; world.Http().RunningCount() > 0 && frames < 20000; ++frames) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step();
        }
        return server.Paths();
    }

    std::string AddPath(const std::string& name, const std::string& score) const {
        return "/lb/" + data.Leaderboard.privateCode + "/add/" + name + "/" + score;
    }
};

TEST_F(ResultSummaryTest, RankingModePaysAtItsRateAndSavesAndUploadsTheNewBest) {
    StartGame(SceneIndex::RankingMode);
    EXPECT_EQ(GameManager::Instance()->GameState, GameState::RankingMode);
    EndWithTimeScore(12.7f);
    // 12.7 at rate 2 is 25.4, paid as 25. The board gets the score in thousandths, 12700.
    EXPECT_EQ(Result().GetMoney(), 25);
    EXPECT_EQ(MoneyLabel(), "25");
    EXPECT_EQ(PlayerData().GetPlayerData().Money, 25);
    EXPECT_EQ(PlayerData().GetPlayerData().BestScore, 12.7f);
    EXPECT_EQ(Uploads(), std::vector<std::string>{AddPath("Mimi", "12700")});
    EXPECT_EQ(CountOf("Upload Successful"), 1);
}

TEST_F(ResultSummaryTest, StoryModePaysAtItsRateAndSendsTruncatedThousandths) {
    StartGame(SceneIndex::StoryMode);
    EXPECT_EQ(GameManager::Instance()->GameState, GameState::StoryMode);
    // At rate 1 this pays 12. In thousandths it is 12345.6, which is cut to 12345 and not rounded
    // up to 12346.
    EndWithTimeScore(12.3456f);
    EXPECT_EQ(Result().GetMoney(), 12);
    EXPECT_EQ(PlayerData().GetPlayerData().Money, 12);
    EXPECT_EQ(Uploads(), std::vector<std::string>{AddPath("Mimi", "12345")});
}

TEST_F(ResultSummaryTest, AScoreEqualToTheBestPaysButUploadsNothing) {
    StartGame();
    // Makes the coming score equal to the best, so it is not a new one; the 25 is paid all the
    // same.
    PlayerData().UpdateBestScore(12.7f);
    EndWithTimeScore(12.7f);
    EXPECT_EQ(world.Http().RunningCount(), 0u);
    EXPECT_EQ(PlayerData().GetPlayerData().Money, 25);
    EXPECT_TRUE(Uploads().empty());
}

TEST_F(ResultSummaryTest, TheRewardedBonusAddsTheMoneyAgainWithoutANewBest) {
    StartGame();
    EndWithTimeScore(12.7f);
    ResultSummaryManager& result = Result();
    // A score of 0 cannot beat the best of 12.7, so this call only adds money: 25 + 25 = 50. The
    // label is set separately, which is why GetMoney() still returns 25.
    result.UploadResult(0.0f, result.GetMoney());
    result.UpdateMoneyText(result.GetMoney() * 2);
    EXPECT_EQ(MoneyLabel(), "50");
    EXPECT_EQ(result.GetMoney(), 25);
    EXPECT_EQ(PlayerData().GetPlayerData().Money, 50);
    EXPECT_EQ(Uploads().size(), 1u);
}

// The board refuses an empty name: the best waits in PendingBest.json, not in the player's file,
// and goes out from the menu once the player has a name.
TEST_F(ResultSummaryTest, ABestMadeWithoutANameIsKeptUntilThePlayerHasOne) {
    // Overwrites the named player from the constructor before the game starts, so the result is
    // made without a name.
    JsonWork::WriteJsonPlayerData({"", 0.0f, 0});
    StartGame(SceneIndex::StoryMode);
    EndWithTimeScore(12.3456f);
    EXPECT_TRUE(Uploads().empty());
    EXPECT_EQ(PendingBest::Read(), 12345);

    UseShippedScenes();
    // Loading the menu is what tries the kept best again. Without a name it stays where it is and
    // a log line says so.
    Load(SceneIndex::Menu);
    EXPECT_TRUE(Uploads().empty()) << "still no name";
    EXPECT_EQ(CountOf("Best score kept until the player has a name"), 1);
    PlayerDataJson named = JsonWork::ReadJsonPlayerData();
    named.Name = "Mimi";
    JsonWork::WriteJsonPlayerData(named);
    Load(SceneIndex::Menu);
    EXPECT_EQ(Uploads(), std::vector<std::string>{AddPath("Mimi", "12345")});
    // The kept best is checked one frame after the request has finished, when it must be gone.
    Step();
    EXPECT_EQ(PendingBest::Read(), std::nullopt);
    EXPECT_EQ(JsonWork::ReadJsonPlayerData().BestScore, 12.3456f);
}

// Saved in the background, a best is kept and sent once its save is known to be done, and not at
// all when it failed.
TEST_F(ResultSummaryTest, ABestSavedInTheBackgroundIsSentOnlyOnceSaved) {
    world.Saves().RunInBackground();
    StartGame(SceneIndex::RankingMode);
    // Saves begun while the game was starting must be over before writing is made to fail below,
    // so that only the result's save is hit.
    world.Saves().Finish();
    {
        // Lasts until the end of the block. The wait is inside it so that the background save runs
        // while files cannot grow.
        NoFileGrowth noWrites;
        EndWithTimeScore(12.7f);
        world.Saves().Wait();
    }
    Step();
    EXPECT_EQ(world.Http().RunningCount(), 0u);
    EXPECT_EQ(PendingBest::Read(), std::nullopt);
    // A failed save leaves neither the best nor the money behind, so the same score counts as a
    // new best on the next attempt and the final money is 25, not 50.
    EXPECT_EQ(PlayerData().GetPlayerData(), (PlayerDataJson{"Mimi", 0.0f, 0}));

    EndWithTimeScore(12.7f);
    EXPECT_EQ(world.Http().RunningCount(), 0u) << "not before the save is done";
    world.Saves().Wait();
    // The outcome of the save is taken up in a frame after it completes; only then is the best
    // kept and sent.
    Step();
    // Read before Uploads(), because the kept best is cleared once its upload has succeeded.
    EXPECT_EQ(PendingBest::Read(), 12700);
    EXPECT_EQ(Uploads(), std::vector<std::string>{AddPath("Mimi", "12700")});
    EXPECT_EQ(PlayerData().GetPlayerData(), (PlayerDataJson{"Mimi", 12.7f, 25}));
}

TEST_F(ResultSummaryTest, AModeChosenBeforeTheSceneIsKept) {
    UseShippedScenes();
    Load(SceneIndex::Menu);
    // StartGame on the ranking scene gives ranking mode when nothing was chosen. Here the mode is
    // set first, and loading that scene must not replace it.
    GameManager::Instance()->GameState = GameState::StoryMode;
    Load(SceneIndex::RankingMode);
    EXPECT_EQ(GameManager::Instance()->GameState, GameState::StoryMode);
}

}  // namespace
}  // namespace sneaky::testing
