/*
 * Plays games with bots, scripts and recordings and checks what the runner prints, logs and
 * writes. The replay test feeds a recording back as input and expects an identical log, which
 * works only if seed, options and saved player data match in both runs. The other tests cover a
 * series of games with its summary, the refusal of bad options, and which files a recording may
 * overwrite.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/game/data/SavedFiles.h"
#include "tests/support/GameRun.h"

namespace sneaky::testing {
namespace {

// Counts lines that hold the text anywhere, so the stamp does not matter, but "Stop Play eating
// sound" also counts for "Play eating sound".
long CountOf(const std::vector<std::string>& lines, const std::string& text) {
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    });
}

TEST(AutoplayRun, ARecordedGameReplaysToTheSameLogLineForLine) {
    const auto dir = FreshTempDir("replay");
    const auto script = dir / "script.txt";
    std::ofstream(script) << "0.5 down @Tray\n0.6 move @CatMouth\n0.9 up\n"
                             "1.2 down @Cup\n1.3 move @DrinkPoint\n2.5 move 4 -1.9\n2.6 up\n";
    const struct {
        const char* Why;
        std::string Player;
    } cases[] = {
        {"the bot", "--autoplay expert"},
        {"the novice bot", "--autoplay novice"},
        {"a script", "--input " + script.string()},
    };
    // A best no game beats: nothing goes to the network, whose failures are not the game's.
    const auto dataDirWithBest = [&](const std::string& name) {
        // Each run gets its own directory, and the file is rewritten on every call. The replay
        // therefore starts from the same player data as the recorded game and sees nothing that
        // game saved.
        const auto data = dir / name;
        std::filesystem::create_directories(data);
        std::ofstream(data / "PlayerData.json") << R"({"Name":"","BestScore":100000,"Money":0})";
        return " --data-dir " + data.string();
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.Why);
        // All three cases record to this same path, which relies on an earlier recording being
        // replaceable.
        const auto recording = dir / "recording.txt";
        // Both runs share this string, so the source of the pointer actions is the only difference
        // in how the game is played.
        const std::string game = "--headless --scene 2 --seed 7 --games 1 --seconds 120 ";
        const RunResult played = RunGame(game + testCase.Player + " --record " +
                                         recording.string() + dataDirWithBest("played"));
        const RunResult replayed =
            RunGame(game + "--input " + recording.string() + dataDirWithBest("replayed"));
        ASSERT_EQ(played.ExitStatus, 0);
        ASSERT_EQ(replayed.ExitStatus, 0);
        // Without a bite and a drink the recording could be empty, and two idle games would match
        // without proving that actions are replayed.
        EXPECT_GT(CountOf(played.ErrorLines, "Play eating sound"), 0);
        EXPECT_GT(CountOf(played.ErrorLines, "Play drinking sound"), 0);
        // The lines are compared with their stamps, so an event that comes a single frame late
        // already fails.
        EXPECT_EQ(played.ErrorLines, replayed.ErrorLines);
    }
}

TEST(AutoplayRun, GamesFollowEachOtherAndEndWithASummary) {
    for (const std::string skill : {"casual", "novice"}) {
        SCOPED_TRACE(skill);
        const RunResult series =
            RunGame("--headless --scene 2 --autoplay " + skill + " --games 3 --seed 11");
        ASSERT_EQ(series.ExitStatus, 0);
        EXPECT_EQ(CountOf(series.ErrorLines, "Loading scene 2"), 3);
        // Three game lines and one summary; the fixed size also makes the indexing below valid.
        ASSERT_EQ(series.OutputLines.size(), 4u);
        for (std::size_t game = 0; game < 3; ++game) {
            // rfind with position 0 returns 0 only when the line starts with the text. Games are
            // printed from 1, so index 0 must start with "game 1: ranking mode, casual, ".
            EXPECT_EQ(
                series.OutputLines[game].rfind(
                    "game " + std::to_string(game + 1) + ": ranking mode, " + skill + ", ", 0),
                0u)
                << series.OutputLines[game];
        }
        EXPECT_EQ(series.OutputLines[3].rfind("3 games: median ", 0), 0u) << series.OutputLines[3];
    }
}

TEST(AutoplayRun, BadBotOptionsGiveOneLineAndStatusTwo) {
    const auto scratch = FreshTempDir("bot-options");
    // An ordinary file serves two cases: it is an input that exists, so the conflict with the bot
    // is what gets refused, and a parent under which no recording can be created.
    const auto blockingFile = scratch / "file";
    std::ofstream(blockingFile) << "not a directory";
    const struct {
        const char* Why;
        std::string Arguments;
    } cases[] = {
        {"no games", "--headless --scene 2 --games 0"},
        {"games of the menu", "--headless --scene 0 --games 2"},
        {"bot and script", "--headless --frames 1 --autoplay --input " + blockingFile.string()},
        {"unknown skill", "--headless --frames 1 --autoplay wizard"},
        {"negative seed", "--headless --frames 1 --seed -1"},
        {"recording under a file",
         "--headless --frames 1 --record " + (blockingFile / "x").string()},
    };
    for (const auto& testCase : cases) {
        const RunResult result = RunGame(testCase.Arguments);
        EXPECT_EQ(result.ExitStatus, 2) << testCase.Why;
        // ASSERT rather than EXPECT, because front() on an empty vector is undefined.
        ASSERT_EQ(result.ErrorLines.size(), 1u) << testCase.Why;
        EXPECT_EQ(result.ErrorLines.front().rfind("sneaky-snack: ", 0), 0u) << testCase.Why;
    }
}

// A recording replaces only an earlier recording, and only once the run is over.
TEST(AutoplayRun, ARecordingNeverReplacesTheScriptOrAnotherFile) {
    const auto scratch = FreshTempDir("record-over");
    const auto script = scratch / "s.txt";
    const std::string scriptText = "0.5 up\n";
    std::ofstream(script) << scriptText;
    const auto notes = scratch / "notes.txt";
    std::ofstream(notes) << "my notes\n";
    const auto game = std::string("--headless --scene 1 --frames 30 ");

    // Both cases point the recording at a file that already exists and is not a recording; the run
    // must end with status 2 and one line.
    for (const auto& [why, arguments] : {
             std::pair{"over the input",
                       game + "--input " + script.string() + " --record " + script.string()},
             std::pair{"over another file", game + "--autoplay --record " + notes.string()},
         }) {
        const RunResult result = RunGame(arguments);
        EXPECT_EQ(result.ExitStatus, 2) << why;
        ASSERT_EQ(result.ErrorLines.size(), 1u) << why;
    }
    // The refusal alone is not enough: both files must still hold their old text, so they were not
    // truncated before the check.
    EXPECT_EQ(FileText(script), scriptText);
    EXPECT_EQ(FileText(notes), "my notes\n");

    const auto recording = scratch / "recording.txt";
    ASSERT_EQ(RunGame(game + "--autoplay --record " + recording.string()).ExitStatus, 0);
    // The second run, with another seed, records over the first one's file and must be accepted.
    ASSERT_EQ(RunGame(game + "--autoplay --seed 2 --record " + recording.string()).ExitStatus, 0);
    EXPECT_TRUE(FileText(recording).starts_with("# pointer actions recorded by sneaky-snack"));
    // The three entries are the script, the notes and the recording. A temporary file left behind
    // would make it four.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch),
                            std::filesystem::directory_iterator()),
              3);
}

}  // namespace
}  // namespace sneaky::testing
