/*
 * Starts the game through RunGame with a command line and judges it from outside, by its exit
 * status and the lines it wrote to its error output. Good runs must end with status 0 and log
 * lines stamped with frame and time. Arguments, content or data that cannot be used must give
 * status 2 and a single message. A script fault met while playing also gives status 2, but its
 * message comes last, after the log lines of the frames already run.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/GameRun.h"

namespace sneaky::testing {
namespace {

TEST(Runner, HeadlessRankingSceneRunsForThreeSecondsAndLogsInFrameTimeFormat) {
    const RunResult result = RunGame("--headless --scene 2 --seconds 3");
    EXPECT_EQ(result.ExitStatus, 0);
    ASSERT_FALSE(result.ErrorLines.empty());
    // Wants a frame number, a time with exactly three decimals and some text, so an error line
    // starting "sneaky-snack: " does not pass for a log line.
    const std::regex format(R"(^\[f[0-9]+ t[0-9]+\.[0-9]{3}\] .+$)");
    for (const std::string& line : result.ErrorLines) {
        EXPECT_TRUE(std::regex_match(line, format)) << line;
    }
    // The stamp holds the time after the frame's own step: without --dt, frame 1 reads 0.017,
    // which is 1/60 of a second rounded to three places.
    EXPECT_EQ(result.ErrorLines.front(), "[f1 t0.017] Loading scene 2");
}

TEST(Runner, FramesAndFrameTimeSetTheClock) {
    const RunResult result = RunGame("--headless --scene 1 --frames 5 --dt 0.5");
    EXPECT_EQ(result.ExitStatus, 0);
    ASSERT_FALSE(result.ErrorLines.empty());
    EXPECT_EQ(result.ErrorLines.front(), "[f1 t0.500] Loading scene 1");
}

TEST(Runner, CreatesAMissingDataDirectory) {
    // Two levels are left uncreated, so the run has to make the parent as well as the directory it
    // was given.
    const auto dir = FreshTempDir("data") / "nested" / "deeper";
    const RunResult result = RunGame("--headless --frames 1 --data-dir " + dir.string());
    EXPECT_EQ(result.ExitStatus, 0);
    EXPECT_TRUE(std::filesystem::is_directory(dir));
}

TEST(Runner, BadInputGivesOneLineAndStatusTwo) {
    const auto scratch = FreshTempDir("bad-input");
    const auto blockingFile = scratch / "file";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before a run reads it.
    std::ofstream(blockingFile) << "not a directory";
    const auto brokenContent = scratch / "content";
    std::filesystem::create_directories(brokenContent);
    std::ofstream(brokenContent / "SoundManager.json") << "{ not json";
    const auto badScript = scratch / "bad-script.txt";
    // The first line has a form that other scripts here play without error, so the refusal comes
    // from "jump" on the second.
    std::ofstream(badScript) << "0 up\n1 jump\n";
    // A settings file that cannot even be looked at (root reads past permission bits, not past a
    // link that loops).
    const auto loopingData = scratch / "looping-data";
    std::filesystem::create_directories(loopingData);
    // The target is relative to the link's own directory, so the link names itself and following
    // it fails for any user.
    std::filesystem::create_symlink("leaderboard.json", loopingData / "leaderboard.json");
    // Sparse files: as large as they say without taking the room.
    const auto bigSettingsData = scratch / "big-settings-data";
    std::filesystem::create_directories(bigSettingsData);
    std::ofstream(bigSettingsData / "leaderboard.json").close();
    // This is 1,048,577 bytes, one more than 1 MiB, so the case sits right past the limit.
    std::filesystem::resize_file(bigSettingsData / "leaderboard.json", (1u << 20) + 1);
    const auto bigScript = scratch / "big-script.txt";
    std::ofstream(bigScript).close();
    std::filesystem::resize_file(bigScript, (64u << 20) + 1);

    // Nearly every case adds one fault to an otherwise short run. 1e-300 is above zero as a double
    // but becomes 0 as a float, and at 1e-9 a single second would need a billion frames.
    const struct {
        const char* Why;
        std::string Arguments;
    } cases[] = {
        {"unknown option", "--headless --frames 1 --bogus"},
        {"scene past the last", "--headless --frames 1 --scene 3"},
        {"negative scene", "--headless --frames 1 --scene -1"},
        {"scene not a number", "--headless --frames 1 --scene two"},
        {"option without value", "--headless --frames"},
        {"zero frame time", "--headless --frames 1 --dt 0"},
        {"frame time 0 in single precision", "--headless --seconds 1 --dt 1e-300"},
        {"frame time too short to finish", "--headless --seconds 1 --dt 1e-9"},
        {"no stop condition", "--headless --scene 1"},
        {"data dir under a file",
         "--headless --frames 1 --data-dir " + (blockingFile / "x").string()},
        {"missing content dir", "--headless --frames 1 --content " + (scratch / "none").string()},
        {"unreadable content", "--headless --frames 1 --content " + brokenContent.string()},
        {"missing input script", "--headless --frames 1 --input " + (scratch / "none").string()},
        {"invalid input script", "--headless --frames 1 --input " + badScript.string()},
        {"data dir whose settings cannot be looked at",
         "--headless --frames 1 --data-dir " + loopingData.string()},
        {"settings over 1 MB", "--headless --frames 1 --data-dir " + bigSettingsData.string()},
        {"input script over 64 MB", "--headless --frames 1 --input " + bigScript.string()},
    };
    for (const auto& testCase : cases) {
        const RunResult result = RunGame(testCase.Arguments);
        EXPECT_EQ(result.ExitStatus, 2) << testCase.Why;
        // The assertion guards the front() call below, which is undefined on an empty vector; it
        // also ends the whole test at the first case with another line count.
        ASSERT_EQ(result.ErrorLines.size(), 1u) << testCase.Why;
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the line has this prefix.
        EXPECT_EQ(result.ErrorLines.front().rfind("sneaky-snack: ", 0), 0u) << testCase.Why;
    }
}

TEST(Runner, InputScriptRunsAndAFaultWhilePlayingStopsWithStatusTwo) {
    const auto scratch = FreshTempDir("input");
    const auto fine = scratch / "fine.txt";
    std::ofstream(fine) << "# nothing to point at yet\n0 up\n0.5 up\n";
    // Sixty frames at the default step last about one second, so the line due at 0.5 is played
    // too.
    EXPECT_EQ(RunGame("--headless --frames 60 --input " + fine.string()).ExitStatus, 0);

    const auto faulty = scratch / "faulty.txt";
    std::ofstream(faulty) << "0 up\n0.5 down @Nobody\n";
    const RunResult result = RunGame("--headless --frames 60 --input " + faulty.string());
    EXPECT_EQ(result.ExitStatus, 2);
    ASSERT_FALSE(result.ErrorLines.empty());
    // "@Nobody" is looked up when its line is played, so log lines come before the message and
    // only the last line is compared. The 2 is the line in the script, counted from 1.
    EXPECT_EQ(result.ErrorLines.back(),
              "sneaky-snack: " + faulty.string() + ":2: no live active object named \"Nobody\"");
}

}  // namespace
}  // namespace sneaky::testing
