/*
 * Plays pointer scripts through whole headless runs and checks what the screens made the game log.
 * Script writes the input file, RunGame plays it, Texts strips the stamps and InOrder looks for
 * the expected texts in sequence. Other log lines may stand between them, so the cases name only
 * the steps that matter. The last test checks for a screenshot file instead of log texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/GameRun.h"

namespace sneaky::testing {
namespace {

// The log texts of a run, without their stamps, in order.
std::vector<std::string> Texts(const RunResult& result) {
    std::vector<std::string> texts;
    for (const std::string& line : result.ErrorLines) {
        const auto end = line.find("] ");
        // Skips both characters of the separator, so "[f1 t0.017] Loading scene 2" becomes
        // "Loading scene 2". A line without a stamp, such as an error message, is kept whole.
        texts.push_back(end == std::string::npos ? line : line.substr(end + 2));
    }
    return texts;
}

std::filesystem::path Script(const std::string& name, const std::string& lines) {
    const auto file = FreshTempDir(name) / "script.txt";
    std::ofstream(file) << lines;
    return file;
}

// Whether `expected` appear in this order among the run's texts.
bool InOrder(const std::vector<std::string>& texts, const std::vector<std::string>& expected) {
    auto at = texts.begin();
    for (const std::string& text : expected) {
        // The search resumes where the last match ended, so extra texts are passed over but an
        // expected text that came too early is not found.
        at = std::find(at, texts.end(), text);
        if (at == texts.end()) {
            return false;
        }
        // Without this step one log line could satisfy two equal expectations; the restart case
        // needs "Loading scene 2" to be logged twice.
        ++at;
    }
    return true;
}

TEST(ScreensRun, ScriptedPlayersPauseContinueAndLeaveThroughTheScreens) {
    const struct {
        const char* Why;
        const char* Lines;
        std::vector<std::string> Expected;
    } cases[] = {
        {"pause, continue, pause, then menu while paused",
         "0.5 click PauseButton\n1 click ContinueButton\n1.5 click PauseButton\n2 click "
         "MenuButton\n",
         {"Loading scene 2", "Stop Play classroomNoisy sound", "Stop Play endByTimesUp sound",
          "Loading scene 0"}},
        {"restart while paused: the new game runs",
         "0.5 click PauseButton\n1 click RestartButton\n",
         {"Loading scene 2", "Stop Play endByTimesUp sound", "Loading scene 2",
          "Play classroomNoisy sound"}},
        {"caught with cake, then Restart on the end panel",
         "0.3 down @Tray\n0.6 move 0.5 1.0\n12 up\n12.5 click RestartButton\n",
         {"Play dogBark sound", "Play endByBeingDetected sound", "Stop Play endByTimesUp sound",
          "Loading scene 2"}},
        {"caught, then the double-money ad, then Restart",
         "0.3 down @Tray\n0.6 move 0.5 1.0\n12 up\n12.5 click PlayDoubleMoneyAdsButton\n13.5 "
         "click RestartButton\n",
         {"Play endByBeingDetected sound", "Loading Ad: Rewarded_Android", "Rewarded ad completed",
          "Loading scene 2"}},
    };
    for (const auto& c : cases) {
        // Fourteen seconds outlast the latest scripted click, at 13.5, so the scene load it causes
        // still reaches the log.
        const RunResult result = RunGame("--headless --scene 2 --seconds 14 --input " +
                                         Script("screens", c.Lines).string());
        EXPECT_EQ(result.ExitStatus, 0) << c.Why;
        EXPECT_TRUE(InOrder(Texts(result), c.Expected)) << c.Why;
    }
}

TEST(ScreensRun, APausedScreenCanBeTakenAsAScreenshot) {
    const auto dir = FreshTempDir("paused-shot");
    const auto shot = dir / "pause.png";
    // Eighty frames at the default step are about 1.33 seconds, so the shot at 1 falls after the
    // pause at 0.5 and before the run ends.
    const RunResult result =
        RunGame("--headless --scene 2 --frames 80 --input " +
                Script("paused-shot-script", "0.5 click PauseButton\n").string() +
                " --screenshot " + shot.string() + " --at 1");
    EXPECT_EQ(result.ExitStatus, 0);
    EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace
}  // namespace sneaky::testing
