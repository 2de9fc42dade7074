#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/server/ServerProcesses.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempDirectory.h"

namespace sneaky::testing {
namespace {

// The board the shipped settings name, so the game needs no override but the address.
constexpr const char* kShippedBoard =
    "Rq4TnWb8LsYe2KvHc7ZmPa5GdJx1Uf9NoBi3QwEt6Sy0:9d2b7a41c6e03f58b1d94ace";

// A player caught early in a story game goes back to the menu, buys and wears the beret, names
// themself for a ranking game that lasts until the meters run out and goes back to the menu,
// where the new best is sent; in the next run the scoreboard finds that name in the world top
// ten.
constexpr const char* kLoop =
    "0.5 click StartStoryMode\n1 down @Tray\n1.3 move 0.5 1.0\n13 up\n13.5 click MenuButton\n"
    "14 click OpenShopPanel\n14.5 click item Beret\n15 click item Beret\n15.5 click "
    "CloseShopPanel\n"
    "16 click OpenInputNamePanel\n16.5 click NameField\n16.7 type LoopCat\n"
    "17 click StartRankingMode\n47 click MenuButton\n";
constexpr const char* kScoreboard = "0.5 click OpenScoreboardPanelButton\n";

bool HasLine(const RunResult& result, const std::string& text) {
    return std::ranges::any_of(result.ErrorLines, [&](const std::string& line) {
        return line.find("] " + text) != std::string::npos;
    });
}

// Two runs: a headless game outruns the real time the local service takes to answer, however
// long it plays. A run that ends waits for its requests, so the best is on the board before the
// next run fetches the top ten, and that fetch is answered before the next run ends.
TEST(WholeLoopRun, MenuStoryShopRankingAndTheScoreboardAgainstALocalService) {
    TempDirectory dir;
    ServerProcess server(dir.Path(), {"--store", "sqlite:" + (dir.Path() / "lb.sqlite3").string(),
                                      "--board", kShippedBoard});
    ASSERT_TRUE(server.Ready()) << server.Log();
    const auto data = dir.Path() / "data";
    std::filesystem::create_directories(data);
    std::ofstream(data / "PlayerData.json") << R"({"Name":"","BestScore":0,"Money":60})";
    std::ofstream(dir.Path() / "loop.txt") << kLoop;
    std::ofstream(dir.Path() / "scoreboard.txt") << kScoreboard;

    ::setenv("SNEAKY_LEADERBOARD_URL",
             ("http://127.0.0.1:" + std::to_string(server.Port) + "/lb/").c_str(), 1);
    const std::string headless = "--headless --scene 0 --data-dir " + data.string() + " --input ";
    const RunResult loop =
        RunGame(headless + (dir.Path() / "loop.txt").string() + " --seconds 47.5");
    const RunResult scoreboard =
        RunGame(headless + (dir.Path() / "scoreboard.txt").string() + " --seconds 1");
    ::unsetenv("SNEAKY_LEADERBOARD_URL");

    ASSERT_EQ(loop.ExitStatus, 0);
    ASSERT_EQ(scoreboard.ExitStatus, 0);
    for (const char* step : {"Loading scene 1", "Loading scene 0", "Play buyItem sound",
                             "Loading scene 2", "Upload Successful"}) {
        EXPECT_TRUE(HasLine(loop, step)) << step;
    }
    EXPECT_TRUE(HasLine(scoreboard, "LoopCat: ")) << "the top ten lacks the new name";
    std::ifstream saved(data / "PlayerData.json");
    const auto player = nlohmann::json::parse(saved);
    EXPECT_EQ(player.at("Name"), "LoopCat");
    std::ifstream items(data / "ItemManager.json");
    EXPECT_EQ(nlohmann::json::parse(items).at("IsUseds").at(1), true) << "the beret is worn";
}

}  // namespace
}  // namespace sneaky::testing
