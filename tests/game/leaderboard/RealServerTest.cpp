/*
 * Runs the game's leaderboard client against a real server process with an SQLite store, and
 * checks that uploaded scores come back as the top ten. The client and the server share one
 * freshly generated pair of board codes, and the test changes the client's code to provoke a
 * refusal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/BoardCodes.h"
#include "tests/game/leaderboard/LeaderboardClientFixture.h"
#include "tests/server/ServerProcesses.h"
#include "tests/support/TempDirectory.h"

namespace sneaky::testing {
namespace {

class LeaderboardClientAndServer : public LeaderboardClientFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(service.Ready()) << service.Log();
        BuildScoreboard("http://127.0.0.1:" + std::to_string(service.Port));
        // Set after BuildScoreboard, which puts the fixture's fixed codes on the client.
        client->privateCode = board.PrivateCode;
        client->publicCode = board.PublicCode;
    }

    void Upload(const std::string& name, std::int32_t score, const std::string& logged) {
        log.clear();
        HighScores::UploadScore(name, score);
        // Six letters, "Upload" or "Error ", tell success from failure. If the other outcome is
        // logged, the wait runs to its bound and returns an empty line.
        EXPECT_EQ(StepUntilLogged(logged.substr(0, 6)), logged) << name;
    }

    // The directory and the board come before the service because its arguments use both; the
    // reverse order of destruction ends the service before its directory.
    TempDirectory directory;
    const server::Board board = server::BoardCodes::Generate();
    ServerProcess service{directory.Path(),
                          {"--store", "sqlite:" + (directory.Path() / "lb.sqlite3").string(),
                           "--board", board.PrivateCode + ":" + board.PublicCode}};
};

TEST_F(LeaderboardClientAndServer, UploadedBestsComeBackAsTheTopTen) {
    Upload("Tom & Jo", 83452, "Upload Successful");
    Upload("Ann", 120000, "Upload Successful");
    // A lower score must not replace the name's best, so 83452 is what comes back.
    Upload("Tom & Jo", 5, "Upload Successful");
    // The public code does not permit uploads: Eve's 999999 would lead the list if it were taken.
    client->privateCode = board.PublicCode;
    Upload("Eve", 999999, "Error uploading403 Forbidden");

    log.clear();
    display->RefreshHighscores();
    StepUntil([&] { return world.Http().RunningCount() == 0; });
    world.Step(kFrameTime);
    EXPECT_EQ(topTen->PlayerScores,
              (std::vector<PlayerScore>{{"Ann", 120000}, {"Tom & Jo", 83452}}));
    EXPECT_EQ(log, (std::vector<std::string>{"Ann: 120000", "Tom & Jo: 83452"}));
    EXPECT_EQ(Column(display->rNames)[0], "Ann");
    EXPECT_EQ(Column(display->rScores)[1], "83.452");
    EXPECT_EQ(Column(display->rNames)[2], "3. ");
    EXPECT_EQ(service.Log().find(board.PrivateCode), std::string::npos);
}

}  // namespace
}  // namespace sneaky::testing
