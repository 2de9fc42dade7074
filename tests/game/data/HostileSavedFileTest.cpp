/*
 * Puts damaged, oversized or unreadable saved files in the data directory and checks what reading
 * them returns, what stays on disk and what is logged. In most tests a file is written, read
 * through JsonWork, and then its copy set aside and the single log line are compared. Damage costs
 * as little as possible: one bad member is reset alone, and a file that cannot be read at all is
 * left in place while the game plays on in memory. The last two tests leave JsonWork out and use
 * forked processes to check the atomic writer and the removal of stale temporary files.
 */
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/TextFile.h"
#include "game/data/JsonWork.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SavedFile.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneIndex.h"
#include "tests/game/GameFixture.h"
#include "tests/game/data/SavedFiles.h"
#include "tests/support/TempDirectory.h"

namespace sneaky::testing {
namespace {

// Saved files that a crash, a hand edit, a second copy of the game or a failing disk left behind.
class GameDataHostileSavedFile : public GameFixture {
protected:
    std::filesystem::path PlayerFile() const { return dataDirectory.Path() / "PlayerData.json"; }
    std::filesystem::path ItemsFile() const { return dataDirectory.Path() / "ItemManager.json"; }

    // Picks the lines that name one file, for a test that loads whole scenes, where other lines
    // may be logged too.
    std::vector<std::string> LogTextsAbout(const std::string& fileName) const {
        std::vector<std::string> texts;
        for (const auto& line : log) {
            if (line.Text.find(fileName) != std::string::npos) {
                texts.push_back(line.Text);
            }
        }
        return texts;
    }
};

// Nested("[", "]", 3) gives [[[]]]. The loops build any depth without recursion in the test
// itself.
std::string Nested(const std::string& open, const std::string& close, int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += open;
    }
    for (int i = 0; i < depth; ++i) {
        text += close;
    }
    return text;
}

TEST_F(GameDataHostileSavedFile, DeeplyNestedOrHugeValuesAreSetAsideWithAShortMessage) {
    // Deep enough that a parser calling itself once per level could run out of stack.
    constexpr int kDepth = 100000;
    const struct {
        std::filesystem::path File;
        std::string Text;
    } cases[] = {
        {PlayerFile(), "{\"Name\":" + Nested("[", "]", kDepth) + "}"},
        {ItemsFile(), "{\"Ids\":" + Nested("[", "]", kDepth) + "}"},
        {PlayerFile(), "{\"Name\":7,\"Money\":\"" + std::string(1 << 20, 'x') + "\"}"},
        {PlayerFile(), "{\"Name\":\"" + std::string(1 << 20, 'x') + "\u0001\"}"},
    };
    for (const auto& testCase : cases) {
        // Only one of the two files exists in each round. The other is missing, which is no fault
        // and logs nothing, so exactly one line is expected below.
        SetFileText(testCase.File, testCase.Text);
        log.clear();

        EXPECT_EQ(JsonWork::ReadJsonPlayerData(), PlayerDataJson{});
        EXPECT_EQ(JsonWork::ReadJsonItemsManager(), ItemsJson{});

        ASSERT_EQ(log.size(), 1u);
        // The bad values run to 100000 levels or 1 << 20 = 1048576 characters, so a message that
        // quoted one whole would break this limit.
        EXPECT_LT(log[0].Text.size(), 400u) << log[0].Text.substr(0, 400);
        EXPECT_NE(log[0].Text.find("is unusable ("), std::string::npos) << log[0].Text;
        EXPECT_EQ(AsideTexts(dataDirectory.Path(), testCase.File.filename().string()).size(), 1u);
        // Clears the files and the copies set aside, so that the next case again counts from none.
        std::filesystem::remove_all(dataDirectory.Path());
        std::filesystem::create_directories(dataDirectory.Path());
    }
}

TEST_F(GameDataHostileSavedFile, OneBadMemberIsResetAndTheGoodOnesAreKept) {
    // Money is a string here. It is not converted to 77 but counts as a bad member.
    const std::string original = R"({"Name":"Mimi","BestScore":12.5,"Money":"77"})";
    SetFileText(PlayerFile(), original);

    EXPECT_EQ(JsonWork::ReadJsonPlayerData(), (PlayerDataJson{"Mimi", 12.5f, 0}));

    // The read itself writes the repaired record back, while the copy set aside keeps the original
    // text unchanged.
    EXPECT_EQ(FileText(PlayerFile()), R"({"Name":"Mimi","BestScore":12.5,"Money":0})");
    EXPECT_EQ(AsideTexts(dataDirectory.Path(), "PlayerData.json"),
              std::vector<std::string>{original});
    ASSERT_EQ(log.size(), 1u);
    // Only the start and the end of the line are compared, because the copy's name goes on after
    // .corrupt- with a part the test does not fix.
    EXPECT_TRUE(log[0].Text.starts_with(
        R"(PlayerData.json is unusable ("Money" is not a 32-bit integer: the text "77"); kept it as PlayerData.json.corrupt-)"))
        << log[0].Text;
    EXPECT_TRUE(log[0].Text.ends_with(R"( and reset "Money" to defaults, keeping the rest)"))
        << log[0].Text;
}

// A value the parser rejects (a number out of range, a string that is not valid UTF-8) spoils
// only its own member; money below 0 counts as 0.
TEST_F(GameDataHostileSavedFile, AMemberTheParserRejectsSpoilsOnlyItself) {
    const struct {
        std::string Text;
        PlayerDataJson Kept;
        std::string Bad;
    } cases[] = {
        {R"({"Name":"Alice","BestScore":1,"Money":940,"x":1e39})", {"Alice", 1.0f, 940}, "x"},
        {R"({"Name":"Alice","BestScore":1e400,"Money":940})", {"Alice", 0.0f, 940}, "BestScore"},
        {"{\"Name\":\"Al\xffice\",\"BestScore\":1,\"Money\":940}", {"", 1.0f, 940}, "Name"},
        {R"({"Name":"\ud800","BestScore":1,"Money":940})", {"", 1.0f, 940}, "Name"},
        {R"({"Name":"Alice","BestScore":1,"Money":-5})", {"Alice", 1.0f, 0}, "Money"},
    };
    for (const auto& testCase : cases) {
        SetFileText(PlayerFile(), testCase.Text);
        log.clear();

        EXPECT_EQ(JsonWork::ReadJsonPlayerData(), testCase.Kept) << testCase.Text;

        EXPECT_EQ(AsideTexts(dataDirectory.Path(), "PlayerData.json"),
                  std::vector<std::string>{testCase.Text});
        ASSERT_EQ(log.size(), 1u);
        // The quoted member name comes straight after the opening bracket of the reason, so this
        // checks which member was blamed.
        EXPECT_NE(log[0].Text.find("(\"" + testCase.Bad + "\" "), std::string::npos) << log[0].Text;
        std::filesystem::remove_all(dataDirectory.Path());
        std::filesystem::create_directories(dataDirectory.Path());
    }
}

// The item lists are kept beside an unknown member the parser rejects.
TEST_F(GameDataHostileSavedFile, AnUnknownItemMemberTheParserRejectsLosesNoItem) {
    const std::string original = R"({"Ids":[3],"IsPurchareds":[true],"IsUseds":[false],"x":1e39})";
    SetFileText(ItemsFile(), original);

    ItemsJson expected;
    // Add enters the id with both flags false, so only the purchased flag has to be set to match
    // the file.
    expected.Add(3);
    expected.IsPurchareds[0] = true;
    EXPECT_EQ(JsonWork::ReadJsonItemsManager(), expected);

    EXPECT_EQ(AsideTexts(dataDirectory.Path(), "ItemManager.json"),
              std::vector<std::string>{original});
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].Text.find("(\"x\" cannot be read"), std::string::npos) << log[0].Text;
}

// A file past the limit could only be damage: it is set aside unread and the defaults are used.
TEST_F(GameDataHostileSavedFile, AFileLargerThanTheLimitIsSetAsideUnread) {
    std::string padded = "{\"pad\":[1";
    // Each round adds two bytes until the text is just past the limit. It stays valid JSON, so its
    // size is the only reason to refuse it.
    while (padded.size() <= SavedFile::kMaxBytes) {
        padded += ",1";
    }
    padded += "]}";
    SetFileText(PlayerFile(), padded);

    EXPECT_EQ(JsonWork::ReadJsonPlayerData(), PlayerDataJson{});

    EXPECT_EQ(AsideTexts(dataDirectory.Path(), "PlayerData.json").size(), 1u);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].Text.find("it is larger than 1 MB"), std::string::npos) << log[0].Text;
}

TEST_F(GameDataHostileSavedFile, SomethingOtherThanAFileIsSetAsideWithoutBlocking) {
    // Opening a FIFO for reading normally waits for a writer, and there is none here. A reader
    // that opened it without checking would hang the test.
    ASSERT_EQ(::mkfifo(PlayerFile().c_str(), 0644), 0);

    EXPECT_EQ(JsonWork::ReadJsonPlayerData(), PlayerDataJson{});

    // The FIFO has been moved away and a regular file stands in its place.
    EXPECT_TRUE(std::filesystem::is_regular_file(PlayerFile()));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].Text.find("it is a FIFO, not a regular file"), std::string::npos)
        << log[0].Text;
    EXPECT_NE(log[0].Text.find("kept it as PlayerData.json.corrupt-"), std::string::npos);
}

// Root reads past permission bits, so the file that cannot be read is a link to this process's
// own memory: a regular file whose first read fails with an I/O error.
TEST_F(GameDataHostileSavedFile, AFileThatCannotBeReadIsLeftAloneAndTheRunPlaysOnInMemory) {
    std::filesystem::create_symlink("/proc/self/mem", PlayerFile());
    UseShippedScenes();
    Load(SceneIndex::Menu);
    PlayerDataManager& manager = *GameManager::Instance()->PlayerDataManager.Get();

    EXPECT_EQ(manager.GetPlayerData(), PlayerDataJson{});
    // The changes work on the record in memory: 0 + 30 - 10 = 20, and 4.5 beats the default best
    // score of 0. Each reports success although nothing is saved.
    manager.AddMoney(30);
    EXPECT_TRUE(manager.ReduceMoney(10));
    EXPECT_TRUE(manager.UpdateBestScore(4.5f));

    EXPECT_EQ(manager.GetPlayerData(), (PlayerDataJson{"", 4.5f, 20}));
    // A save would have replaced the link with a regular file, so its survival shows that no write
    // reached this path.
    EXPECT_TRUE(std::filesystem::is_symlink(PlayerFile()));
    EXPECT_EQ(std::filesystem::read_symlink(PlayerFile()), "/proc/self/mem");
    EXPECT_TRUE(AsideTexts(dataDirectory.Path(), "PlayerData.json").empty());
    const std::vector<std::string> texts = LogTextsAbout("PlayerData.json");
    // One line for the whole run: the three changes above do not each log that saving is off.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0].starts_with("PlayerData.json cannot be read (cannot read "));
    EXPECT_NE(texts[0].find("Input/output error"), std::string::npos) << texts[0];
    EXPECT_TRUE(
        texts[0].ends_with("left it as it is and playing on defaults, without saving, this run"));
}

TEST(GameDataConcurrentWrites, TwoWritersOfOneFileEachReplaceItWholeAndTheReaderSeesNoPart) {
    const TempDirectory directory;
    const auto file = directory.Path() / "PlayerData.json";
    // The texts differ in both letter and length, so a cut or mixed file equals neither of them.
    const std::string texts[] = {std::string(20000, 'a'), std::string(10000, 'b')};
    // The file exists before the writers start, so the reader below finds a whole text from its
    // first read.
    engine::WriteTextFileAtomically(file, texts[0]);
    constexpr int kWrites = 60;
    std::vector<pid_t> writers;
    for (const std::string& text : texts) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child counts its failures and hands them over as its exit status, since a failed
            // expectation in its own copy of the test would not reach the parent.
            int failures = 0;
            for (int i = 0; i < kWrites; ++i) {
                try {
                    engine::WriteTextFileAtomically(file, text);
                } catch (const engine::FileError&) {
                    ++failures;
                }
            }
            ::_exit(failures == 0 ? 0 : 1);
        }
        writers.push_back(pid);
    }
    int partReads = 0;
    // Twice as many reads as one writer has writes, to overlap with both writers.
    for (int i = 0; i < 2 * kWrites; ++i) {
        const auto read = engine::ReadTextFile(file, 1u << 20);
        // Adds 1 when the text read is neither of the two whole texts.
        partReads += read != texts[0] && read != texts[1];
    }
    for (const pid_t pid : writers) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
    }
    EXPECT_EQ(partReads, 0);
    // The single entry is the file itself, so no writer left a temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(GameDataConcurrentWrites, OnlyTheTemporaryFilesOfProgramsNoLongerRunningAreRemoved) {
    const TempDirectory directory;
    const auto file = directory.Path() / "PlayerData.json";
    // This child exits at once and is waited for. Until then its id would still be taken by the
    // ended process; after the wait the id belongs to no running program.
    const pid_t gone = ::fork();
    if (gone == 0) {
        ::_exit(0);
    }
    ::waitpid(gone, nullptr, 0);
    // Names a process that is still running, the parent of this test, so the file must be kept.
    const std::string live = "PlayerData.json.tmp-" + std::to_string(::getppid()) + "-3";
    const std::string stale = "PlayerData.json.tmp-" + std::to_string(gone) + "-1";
    // Four cases: a live writer, a dead one, a name without any process id, and a leftover of a
    // different saved file.
    for (const std::string& name : {live, stale, std::string("PlayerData.json.tmp"),
                                    std::string("ItemManager.json.tmp-1-1")}) {
        SetFileText(directory.Path() / name, "{");
    }

    engine::RemoveStaleTemporaryFiles(file);

    EXPECT_TRUE(std::filesystem::exists(directory.Path() / live));
    EXPECT_FALSE(std::filesystem::exists(directory.Path() / stale));
    EXPECT_FALSE(std::filesystem::exists(directory.Path() / "PlayerData.json.tmp"));
    // The call was made for PlayerData.json, so a leftover of ItemManager.json stays.
    EXPECT_TRUE(std::filesystem::exists(directory.Path() / "ItemManager.json.tmp-1-1"));
}

}  // namespace
}  // namespace sneaky::testing
