/*
 * Drives the menu and its shop with scripted clicks and typing, then compares the log with the
 * JSON files the game saved. The fixture gives each test its own data directory: a test writes the
 * starting player or item file, calls Play, and reads the result back. Because files persist
 * between calls of Play within a test, a second run sees what the first one saved, which some
 * tests use and others must undo.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/GameRun.h"

namespace sneaky::testing {
namespace {

// A data directory holding the given player and item files, and the scripted run of the menu.
class MenuRun : public ::testing::Test {
protected:
    // Replaces the whole file, so a second call in a test also discards what the previous run
    // saved.
    void SavePlayer(const std::string& name, int money) {
        std::ofstream(_data / "PlayerData.json")
            << nlohmann::json{{"Name", name}, {"BestScore", 0.0}, {"Money", money}}.dump();
    }
    void SaveItems(const nlohmann::json& items) {
        std::ofstream(_data / "ItemManager.json") << items.dump();
    }

    RunResult Play(const std::string& lines, double seconds = 3.0) {
        // The script lies beside the data directory, not in it, so that directory holds only
        // player data.
        const auto script = _data.parent_path() / (_data.filename().string() + "-script.txt");
        std::ofstream(script) << lines;
        return RunGame("--headless --scene 0 --seconds " + std::to_string(seconds) +
                       " --data-dir " + _data.string() + " --input " + script.string());
    }
    nlohmann::json Saved(const char* file) const {
        std::ifstream in(_data / file);
        // parse throws on a missing or broken file, which fails the test.
        return nlohmann::json::parse(in);
    }
    // The saved flags of `id`: bought, used.
    std::pair<bool, bool> ItemState(int id) const {
        const auto items = Saved("ItemManager.json");
        const auto& ids = items.at("Ids");
        // The three arrays run in parallel, so the position of the id selects its flags: in Ids
        // {1, 2, 11}, id 11 is at position 2. For an unknown id the position equals the size and
        // at() below throws after the message.
        const auto at = std::find(ids.begin(), ids.end(), id) - ids.begin();
        EXPECT_LT(at, static_cast<std::ptrdiff_t>(ids.size())) << "no saved state for " << id;
        return {items.at("IsPurchareds").at(at).get<bool>(),
                items.at("IsUseds").at(at).get<bool>()};
    }

    // Named after the running test, so tests do not share files. The fixture is built anew for
    // each test, when its name is already known.
    const std::filesystem::path _data =
        FreshTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
};

bool Logged(const RunResult& result, const std::string& text) {
    return std::ranges::any_of(
        result.ErrorLines, [&](const std::string& line) { return line.ends_with("] " + text); });
}

// Index of the first line ending in `text`, or the count of lines.
std::size_t LineOf(const RunResult& result, const std::string& text) {
    const auto at = std::ranges::find_if(
        result.ErrorLines, [&](const std::string& line) { return line.ends_with("] " + text); });
    return static_cast<std::size_t>(at - result.ErrorLines.begin());
}

TEST_F(MenuRun, AnEmptyNameIsRefusedAndTheMenuStaysSilent) {
    SavePlayer("", 0);
    const RunResult result = Play("0.5 click OpenInputNamePanel\n1 click StartRankingMode\n");
    ASSERT_EQ(result.ExitStatus, 0);
    EXPECT_TRUE(Logged(result, "name field empty"));
    EXPECT_TRUE(Logged(result, "Stop Play MenuMusic sound"));
    // The refusal must also keep the player in the menu.
    EXPECT_FALSE(Logged(result, "Loading scene 2"));
    EXPECT_EQ(Saved("PlayerData.json").at("Name"), "");
}

TEST_F(MenuRun, ANameIsAskedOnceSavedAsTypedBeforeRankingModeLoads) {
    // Only an empty name is refused. Three spaces count as a name and must be saved untrimmed.
    for (const std::string typed : {"Mimi", "   "}) {
        // Clears the name saved by the previous round, or the panel would not open again.
        SavePlayer("", 0);
        const RunResult first = Play("0.5 click OpenInputNamePanel\n1 click NameField\n1.2 type " +
                                     typed + "\n1.5 click StartRankingMode\n");
        ASSERT_EQ(first.ExitStatus, 0);
        EXPECT_LT(LineOf(first, "Stop Play MenuMusic sound"), LineOf(first, "Loading scene 2"));
        EXPECT_EQ(Saved("PlayerData.json").at("Name"), typed);

        // Later visits go straight to the game: there is no name panel to type into.
        const RunResult again = Play("0.5 click OpenInputNamePanel\n");
        EXPECT_TRUE(Logged(again, "Loading scene 2")) << typed;
        EXPECT_EQ(Saved("PlayerData.json").at("Name"), typed);
    }
}

TEST_F(MenuRun, TheStoryButtonAsksNoName) {
    SavePlayer("", 0);
    const RunResult result = Play("0.5 click StartStoryMode\n1 click NameField\n");
    EXPECT_TRUE(Logged(result, "Loading scene 1"));
    EXPECT_TRUE(Logged(result, "Stop Play MenuMusic sound"));
    // The script's second click has no control to hit once the story scene has loaded, so the run
    // itself has to fail.
    EXPECT_NE(result.ExitStatus, 0) << "the name field must not be on screen";
    EXPECT_EQ(Saved("PlayerData.json").at("Name"), "");
}

// The name is saved over the file as it is then, so money spent since the menu opened stays spent.
TEST_F(MenuRun, SavingTheNameKeepsMoneySpentSinceTheMenuOpened) {
    // Exactly the price of the beret, so the balance is 0 by the time the name is saved. Writing
    // back the player data read when the menu opened would restore the 60.
    SavePlayer("", 60);
    const RunResult result = Play(
        "0.5 click OpenShopPanel\n0.8 click item Beret\n1 click CloseShopPanel\n"
        "1.3 click OpenInputNamePanel\n1.5 click NameField\n1.6 type Mimi\n"
        "1.8 click StartRankingMode\n");
    ASSERT_EQ(result.ExitStatus, 0);
    EXPECT_EQ(Saved("PlayerData.json").at("Money"), 0);
    EXPECT_EQ(Saved("PlayerData.json").at("Name"), "Mimi");
}

TEST_F(MenuRun, BuyingNeedsMoneyAtLeastTheCost) {
    const struct {
        int Money;
        bool Bought;
        int MoneyAfter;
    } cases[] = {{60, true, 0}, {59, false, 59}};
    for (const auto& c : cases) {
        SavePlayer("", c.Money);
        // Both cases share one data directory; without this the beret bought with 60 would still
        // be owned in the case with 59.
        std::filesystem::remove(_data / "ItemManager.json");
        const RunResult result = Play("0.5 click OpenShopPanel\n1 click item Beret\n");
        ASSERT_EQ(result.ExitStatus, 0);
        // Buying does not equip, so the second flag stays false in both cases.
        EXPECT_EQ(ItemState(2), std::make_pair(c.Bought, false)) << c.Money;
        EXPECT_EQ(Saved("PlayerData.json").at("Money"), c.MoneyAfter);
        EXPECT_EQ(Logged(result, "your money is 59 cannot buy Beret which is 60cost!!!"),
                  !c.Bought);
        // The three free looks are bought when the shop is first built, then maybe the beret.
        EXPECT_EQ(std::ranges::count_if(result.ErrorLines,
                                        [](const std::string& line) {
                                            return line.ends_with("] Play buyItem sound");
                                        }),
                  c.Bought ? 4 : 3);
    }
}

TEST_F(MenuRun, AFirstShopEquipsTheFreeLooksAndUsingAnotherUnusesIt) {
    SavePlayer("", 60);
    const RunResult result =
        Play("0.5 click OpenShopPanel\n1 click item Beret\n1.5 click item Beret\n");
    ASSERT_EQ(result.ExitStatus, 0);
    // Look 1 stays bought but gives up its place to the beret, while 11 and 21, also free, stay in
    // use.
    EXPECT_EQ(ItemState(1), std::make_pair(true, false));
    EXPECT_EQ(ItemState(2), std::make_pair(true, true));
    EXPECT_EQ(ItemState(11), std::make_pair(true, true));
    EXPECT_EQ(ItemState(21), std::make_pair(true, true));
    EXPECT_TRUE(Logged(result, "Play pickUp sound"));
}

TEST_F(MenuRun, TheSavedStatesFollowTheCatalogue) {
    // 99 left the catalogue; 23 joined it after this file was saved; 2 is bought.
    SaveItems({{"Ids", {1, 99, 2, 3, 4, 11, 12, 13, 21, 22}},
               {"IsPurchareds", {true, true, true, false, false, true, false, false, true, false}},
               {"IsUseds", {true, true, false, false, false, true, false, false, true, false}}});
    SavePlayer("", 0);
    const RunResult result = Play("0.5 click OpenShopPanel\n0.8 click OpenDrinkFoodTab\n");
    ASSERT_EQ(result.ExitStatus, 0);
    const auto items = Saved("ItemManager.json");
    // 99 is gone and 23 is added at its place in the order, although the saved file knew nothing
    // of it.
    EXPECT_EQ(items.at("Ids"), (nlohmann::json{1, 2, 3, 4, 11, 12, 13, 21, 22, 23}));
    // The flags must move with their id: 2 was the third entry in the file and is now the second,
    // so copying by position would give it the flags of 99, which was in use.
    EXPECT_EQ(ItemState(2), std::make_pair(true, false));
    EXPECT_EQ(ItemState(23), std::make_pair(false, false));
}

}  // namespace
}  // namespace sneaky::testing
