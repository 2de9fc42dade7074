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
// themself for a ranking game that lasts until the meters run out, then finds that name in the
// world top ten.
constexpr const char* kLoop =
    "0.5 click StartStoryMode\n1 down @Tray\n1.3 move 0.5 1.0\n13 up\n13.5 click MenuButton\n"
    "14 click OpenShopPanel\n14.5 click item Beret\n15 click item Beret\n15.5 click "
    "CloseShopPanel\n"
    "16 click OpenInputNamePanel\n16.5 click NameField\n16.7 type LoopCat\n"
    "17 click StartRankingMode\n47 click MenuButton\n48 click OpenScoreboardPanelButton\n";

bool HasLine(const RunResult& result, const std::string& text) {
    return std::ranges::any_of(result.ErrorLines, [&](const std::string& line) {
        return line.find("] " + text) != std::string::npos;
    });
}

TEST(WholeLoopRun, MenuStoryShopRankingAndTheScoreboardAgainstALocalService) {
    TempDirectory dir;
    ServerProcess server(dir.Path(), {"--store", "sqlite:" + (dir.Path() / "lb.sqlite3").string(),
                                      "--board", kShippedBoard});
    ASSERT_TRUE(server.Ready()) << server.Log();
    const auto data = dir.Path() / "data";
    std::filesystem::create_directories(data);
    std::ofstream(data / "PlayerData.json") << R"({"Name":"","BestScore":0,"Money":60})";
    std::ofstream(dir.Path() / "loop.txt") << kLoop;

    ::setenv("SNEAKY_LEADERBOARD_URL",
             ("http://127.0.0.1:" + std::to_string(server.Port) + "/lb/").c_str(), 1);
    // The run goes on well past the scoreboard's opening: headless game time outruns the real
    // time the local service takes to answer, more so on a loaded machine.
    const RunResult result =
        RunGame("--headless --scene 0 --seconds 120 --data-dir " + data.string() + " --input " +
                (dir.Path() / "loop.txt").string());
    ::unsetenv("SNEAKY_LEADERBOARD_URL");

    ASSERT_EQ(result.ExitStatus, 0);
    for (const char* step : {"Loading scene 1", "Loading scene 0", "Play buyItem sound",
                             "Loading scene 2", "Upload Successful"}) {
        EXPECT_TRUE(HasLine(result, step)) << step;
    }
    EXPECT_TRUE(HasLine(result, "LoopCat: ")) << "the top ten lacks the new name";
    std::ifstream saved(data / "PlayerData.json");
    const auto player = nlohmann::json::parse(saved);
    EXPECT_EQ(player.at("Name"), "LoopCat");
    std::ifstream items(data / "ItemManager.json");
    EXPECT_EQ(nlohmann::json::parse(items).at("IsUseds").at(1), true) << "the beret is worn";
}

}  // namespace
}  // namespace sneaky::testing
