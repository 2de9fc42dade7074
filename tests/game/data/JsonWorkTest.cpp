/*
 * Checks how JsonWork reads and writes the player record and the item lists, down to the exact
 * text on disk. Reading does more than return a value: a missing file is created with the
 * defaults, and an unusable one is set aside, replaced and logged. Writing either replaces the
 * file whole or leaves it as it was and returns false. The tests work in the fixture's data
 * directory and compare the returned record, the file's text, the copies set aside and the log.
 */
#include "game/data/JsonWork.h"

#include <algorithm>
#include <cfloat>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "tests/game/GameFixture.h"
#include "tests/game/data/SavedFiles.h"
#include "tests/support/FileFailures.h"

namespace sneaky::testing {
namespace {

// The exact text of a default record: no spaces, members in this order, and 0 rather than 0.0 for
// the score.
constexpr const char* kDefaultPlayerText = R"({"Name":"","BestScore":0,"Money":0})";
constexpr const char* kDefaultItemsText = R"({"Ids":[],"IsPurchareds":[],"IsUseds":[]})";

class GameDataJsonWork : public GameFixture {
protected:
    std::filesystem::path PlayerFile() const { return dataDirectory.Path() / "PlayerData.json"; }
    std::filesystem::path ItemsFile() const { return dataDirectory.Path() / "ItemManager.json"; }

    // Compares only the start of a line, since some messages go on with details such as a path.
    bool Logged(const std::string& start) const {
        for (const auto& line : log) {
            if (line.Text.starts_with(start)) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(GameDataJsonWork, AFirstRunCreatesBothFilesWithTheDefaultsInTheCompactLayout) {
    EXPECT_EQ(JsonWork::ReadJsonPlayerData(), PlayerDataJson{});
    EXPECT_EQ(JsonWork::ReadJsonItemsManager(), ItemsJson{});

    EXPECT_EQ(FileText(PlayerFile()), kDefaultPlayerText);
    EXPECT_EQ(FileText(ItemsFile()), kDefaultItemsText);
    // A missing file is the normal first run, so nothing is logged.
    EXPECT_TRUE(log.empty());
}

TEST_F(GameDataJsonWork, PlayerRecordsReadBackAsWritten) {
    // Values that are easy to lose in text: quotes and backslashes, letters outside ASCII, control
    // characters, and the largest and smallest positive floats. 12.345f and 0.1f have no exact
    // binary form, so enough digits must be written to give the same float back.
    const PlayerDataJson records[] = {
        {"say \"hi\"", 12.345f, 120},
        {R"(C:\cats\)", 0.1f, std::numeric_limits<std::int32_t>::max()},
        {"Mèo Ú 猫 🐱", FLT_MAX, 1},
        {"tab\tnew\nline\x01", std::numeric_limits<float>::denorm_min(), 0},
        {"", 1e-7f, 0},
    };
    for (const PlayerDataJson& record : records) {
        ASSERT_TRUE(JsonWork::WriteJsonPlayerData(record));
        EXPECT_EQ(JsonWork::ReadJsonPlayerData(), record) << FileText(PlayerFile());
    }
    // Whatever was written was accepted again, so no copy was set aside on the way.
    EXPECT_TRUE(AsideTexts(dataDirectory.Path(), "PlayerData.json").empty());
}

TEST_F(GameDataJsonWork, RecordsAreWrittenCompactWithStandardEscapesAndRawUtf8) {
    // The text on disk is checked and not the record read back, because money below 0 is written
    // as it is but reads as 0.
    JsonWork::WriteJsonPlayerData({"a\"b\\c Mèo\n", 12.345f, -7});
    EXPECT_EQ(FileText(PlayerFile()), R"({"Name":"a\"b\\c Mèo\n","BestScore":12.345,"Money":-7})");
    // Bytes that are not UTF-8 would make the text unreadable JSON.
    JsonWork::WriteJsonPlayerData({"Mi\xffu", 0.0f, 0});
    // The byte ff is replaced with U+FFFD, the replacement character, and the letters around it
    // are kept.
    EXPECT_EQ(JsonWork::ReadJsonPlayerData().Name, "Mi\uFFFDu");

    ItemsJson items;
    items.Ids = {5, -7};
    items.IsPurchareds = {true, false};
    items.IsUseds = {false, true};
    JsonWork::WriteJsonItem(items);
    EXPECT_EQ(FileText(ItemsFile()),
              R"({"Ids":[5,-7],"IsPurchareds":[true,false],"IsUseds":[false,true]})");
    EXPECT_EQ(JsonWork::ReadJsonItemsManager(), items);
}

TEST_F(GameDataJsonWork, ItemWritesChangeOnlyTheFirstEntryOfAnIdAndNeverAddOne) {
    ItemsJson items;
    // Id 3 stands at positions 0 and 2. The write below may change the flags at position 0 only.
    items.Ids = {3, 4, 3};
    items.IsPurchareds = {false, false, false};
    items.IsUseds = {false, false, false};
    JsonWork::WriteJsonItem(items);

    EXPECT_TRUE(JsonWork::WriteJsonItem(3, true, true));
    EXPECT_EQ(FileText(ItemsFile()),
              R"({"Ids":[3,4,3],"IsPurchareds":[true,false,false],"IsUseds":[true,false,false]})");
    EXPECT_EQ(JsonWork::ReadJsonItem(3), ItemJson(3, true, true));

    const std::string before = FileText(ItemsFile());
    // An unknown id still returns true, so the result says that nothing failed and not that the
    // item was found. The file stays the same, and reading the id gives an empty result.
    EXPECT_TRUE(JsonWork::WriteJsonItem(8, true, true));
    EXPECT_EQ(FileText(ItemsFile()), before);
    EXPECT_FALSE(JsonWork::ReadJsonItem(8));
}

TEST_F(GameDataJsonWork, AMissingMemberKeepsItsDefaultAndAnUnknownOneIsIgnored) {
    // Line breaks and spaces from a hand edit are accepted, although the game itself writes none.
    SetFileText(PlayerFile(), "\n{ \"Money\" : 5,\n  \"Hat\": [1, 2] }\n");
    EXPECT_EQ(JsonWork::ReadJsonPlayerData(), (PlayerDataJson{"", 0.0f, 5}));
    EXPECT_TRUE(AsideTexts(dataDirectory.Path(), "PlayerData.json").empty());
}

// Each unusable text is kept in a file of its own and the read goes on with the defaults.
TEST_F(GameDataJsonWork, UnusableFilesAreSetAsideAndReplacedByTheDefaults) {
    // Each text breaks one rule: cut short, empty, not an object, a wrong type, or out of range.
    // 3000000000 is above the 32-bit limit of 2147483647, and 1e39 is above the largest float. The
    // first item case has lists of 2, 1 and 2 entries, and the second has the number 1 where true
    // or false is needed.
    const struct {
        const char* FileName;
        std::string Text;
    } cases[] = {
        {"PlayerData.json", R"({"Name":"Mi)"},  // cut short by a crash during a write
        {"PlayerData.json", ""},
        {"PlayerData.json", "[1,2]"},
        {"PlayerData.json", R"({"Money":"lots"})"},
        {"PlayerData.json", R"({"Money":3000000000})"},
        {"PlayerData.json", R"({"Money":1.5})"},
        {"PlayerData.json", R"({"BestScore":1e39})"},
        {"ItemManager.json", R"({"Ids":[1,2],"IsPurchareds":[true],"IsUseds":[true,false]})"},
        {"ItemManager.json", R"({"Ids":[1],"IsPurchareds":[1],"IsUseds":[true]})"},
        {"ItemManager.json", R"({"Ids":[1],"IsPurchareds":[tr)"},
    };
    std::vector<std::string> expectedAside[2];
    for (const auto& testCase : cases) {
        // Decides which reader, which default text and which slot of expectedAside the case uses.
        const bool player = std::string(testCase.FileName) == "PlayerData.json";
        SetFileText(dataDirectory.Path() / testCase.FileName, testCase.Text);
        log.clear();

        if (player) {
            EXPECT_EQ(JsonWork::ReadJsonPlayerData(), PlayerDataJson{}) << testCase.Text;
        } else {
            EXPECT_EQ(JsonWork::ReadJsonItemsManager(), ItemsJson{}) << testCase.Text;
        }

        // The read has already put a usable default file in place, with no separate save.
        EXPECT_EQ(FileText(dataDirectory.Path() / testCase.FileName),
                  player ? kDefaultPlayerText : kDefaultItemsText);
        ASSERT_EQ(log.size(), 1u) << testCase.Text;
        EXPECT_TRUE(log[0].Text.starts_with(std::string(testCase.FileName) + " is unusable ("))
            << log[0].Text;
        EXPECT_NE(log[0].Text.find("kept it as " + std::string(testCase.FileName) + ".corrupt-"),
                  std::string::npos)
            << log[0].Text;
        // The directory is not cleared between cases, so the copies pile up: seven for the player
        // and three for the items. None may overwrite another.
        expectedAside[player ? 0 : 1].push_back(testCase.Text);
    }
    for (auto& texts : expectedAside) {
        // The copies come back in no order the test can rely on, so both sides are sorted before
        // they are compared.
        std::sort(texts.begin(), texts.end());
    }
    auto playerAside = AsideTexts(dataDirectory.Path(), "PlayerData.json");
    auto itemsAside = AsideTexts(dataDirectory.Path(), "ItemManager.json");
    std::sort(playerAside.begin(), playerAside.end());
    std::sort(itemsAside.begin(), itemsAside.end());
    EXPECT_EQ(playerAside, expectedAside[0]);
    EXPECT_EQ(itemsAside, expectedAside[1]);
}

TEST_F(GameDataJsonWork, AFileThatCannotBeReadIsSetAsideToo) {
    // A directory stands where the file should be, and the entry inside means that it is not
    // empty. It has to be moved aside as a whole before the default file can take its place.
    std::filesystem::create_directories(PlayerFile() / "inside");
    EXPECT_EQ(JsonWork::ReadJsonPlayerData(), PlayerDataJson{});
    EXPECT_EQ(FileText(PlayerFile()), kDefaultPlayerText);
    EXPECT_TRUE(Logged("PlayerData.json is unusable (cannot read "));
}

TEST_F(GameDataJsonWork, ALeftoverTemporaryFileFromAnInterruptedWriteDoesNotMatter) {
    SetFileText(dataDirectory.Path() / "PlayerData.json",
                R"({"Name":"Mimi","BestScore":3.5,"Money":40})");
    // The half-written text sits beside the good file. Reading must not pick it up, and the first
    // write of the run removes it.
    SetFileText(dataDirectory.Path() / "PlayerData.json.tmp", R"({"Name":"Mi)");

    EXPECT_EQ(JsonWork::ReadJsonPlayerData(), (PlayerDataJson{"Mimi", 3.5f, 40}));
    EXPECT_TRUE(JsonWork::WriteJsonPlayerData({"Mimi", 3.5f, 41}));
    EXPECT_EQ(JsonWork::ReadJsonPlayerData().Money, 41);
    EXPECT_FALSE(std::filesystem::exists(dataDirectory.Path() / "PlayerData.json.tmp"));
}

// Dead writers' leftovers are looked for once a run: a crowded directory is not rescanned at
// every save.
TEST_F(GameDataJsonWork, LeftoverTemporaryFilesAreRemovedOncePerRun) {
    // This first save uses up the one search of the run, so a leftover that appears afterwards is
    // still there after the next save.
    ASSERT_TRUE(JsonWork::WriteJsonPlayerData({"Mimi", 3.5f, 40}));
    const auto leftover = dataDirectory.Path() / "PlayerData.json.tmp";
    SetFileText(leftover, R"({"Name":"Mi)");

    ASSERT_TRUE(JsonWork::WriteJsonPlayerData({"Mimi", 3.5f, 41}));
    EXPECT_TRUE(std::filesystem::exists(leftover));
}

TEST_F(GameDataJsonWork, AWriteThatFailsLeavesTheOldFileWholeAndSaysSo) {
    JsonWork::WriteJsonPlayerData({"Mimi", 3.5f, 40});
    const std::string before = FileText(PlayerFile());
    {
        // The inner block ends the limit on file growth before the checks below run.
        const NoFileGrowth noFileGrowth;
        // Money is 0 here and 40 on disk, so a write that got through would show in the file's
        // text.
        EXPECT_FALSE(JsonWork::WriteJsonPlayerData({"Mimi", 3.5f, 0}));
    }
    EXPECT_EQ(FileText(PlayerFile()), before);
    EXPECT_TRUE(Logged("Could not save PlayerData.json: cannot write "));
}

TEST_F(GameDataJsonWork, RecordsThatCouldNotBeReadBackAreNotWritten) {
    // Both files first get good content, so the checks can tell a refused write from one that
    // changed something.
    JsonWork::WriteJsonPlayerData({"Mimi", 3.5f, 40});
    JsonWork::AddJsonItem(1);
    const std::string playerBefore = FileText(PlayerFile());
    const std::string itemsBefore = FileText(ItemsFile());
    ItemsJson broken;
    // The lists hold 2, 1 and 2 entries. A reader would set such a file aside, so the writer
    // refuses it beforehand.
    broken.Ids = {1, 2};
    broken.IsPurchareds = {true};
    broken.IsUseds = {true, true};

    EXPECT_FALSE(
        JsonWork::WriteJsonPlayerData({"Mimi", std::numeric_limits<float>::infinity(), 40}));
    EXPECT_FALSE(JsonWork::WriteJsonItem(broken));

    EXPECT_EQ(FileText(PlayerFile()), playerBefore);
    EXPECT_EQ(FileText(ItemsFile()), itemsBefore);
    EXPECT_TRUE(Logged("Not saving PlayerData.json: BestScore is not a finite number"));
    EXPECT_TRUE(Logged("Not saving ItemManager.json: its lists differ in length"));
}

}  // namespace
}  // namespace sneaky::testing
