/*
 * Runs the game headless and judges its ads only by exit status and log lines. Two tests pass ad
 * faults in through an environment variable that is held for the test's scope, so the holder has
 * to exist before the run starts. The last test leaves faults alone: it edits a private copy of
 * the content data, scripts a restart, and then follows the order of messages in the log.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/GameRun.h"

namespace sneaky::testing {
namespace {

// Sets the runner's ad faults for the runs of one test.
class AdFaults {
public:
    // The final 1 makes setenv replace a value that is already present, so a setting from the
    // calling shell cannot change the test.
    explicit AdFaults(const char* faults) { setenv("SNEAKY_TEST_AD_FAULTS", faults, 1); }
    // Unsets the variable even when an ASSERT leaves the test early, so no fault reaches the next
    // test.
    ~AdFaults() { unsetenv("SNEAKY_TEST_AD_FAULTS"); }
    // A copy would unset the variable at its own end while the first holder still counts on it.
    AdFaults(const AdFaults&) = delete;
    AdFaults& operator=(const AdFaults&) = delete;
};

// The "] " that closes the log stamp is part of the match, so the text has to be the whole message
// and not just its last words.
bool Logged(const RunResult& result, const std::string& text) {
    for (const std::string& line : result.ErrorLines) {
        if (line.ends_with("] " + text)) {
            return true;
        }
    }
    return false;
}

TEST(AdsRun, FaultsFromTheEnvironmentReachTheGamesErrorTexts) {
    const AdFaults faults("load");
    const RunResult result = RunGame("--headless --scene 2 --seconds 1.5");
    ASSERT_EQ(result.ExitStatus, 0);
    EXPECT_TRUE(Logged(result, "Banner Error: injected fault: no ad to load"));
    EXPECT_TRUE(Logged(
        result,
        "Error loading Ad Unit: Interstitial_Android - NO_FILL - injected fault: no ad to load"));
    EXPECT_TRUE(Logged(
        result, "Error loading Ad Unit Rewarded_Android: NO_FILL - injected fault: no ad to load"));
}

TEST(AdsRun, AnUnknownFaultIsABadStart) {
    // One known and one unknown name: the error must pick out only the unknown one.
    const AdFaults faults("load,sometimes");
    const RunResult result = RunGame("--headless --scene 2 --seconds 1");
    EXPECT_EQ(result.ExitStatus, 2);
    ASSERT_EQ(result.ErrorLines.size(), 1u);
    EXPECT_EQ(result.ErrorLines.front(),
              "sneaky-snack: SNEAKY_TEST_AD_FAULTS: unknown fault \"sometimes\" (known: init, "
              "load, show, skip)");
}

// With an interstitial at every game start, the restarted game starts under one; headless, it
// ends by itself and the game goes on to its end.
TEST(AdsRun, AHeadlessInterstitialEndsByItselfAndTheGameGoesOn) {
    const auto dir = FreshTempDir("ads-content");
    for (const auto& file : std::filesystem::directory_iterator(SNEAKY_CONTENT_DATA_DIR)) {
        // The copy keeps the edit below away from the content data the other tests load.
        std::filesystem::copy(file.path(), dir / file.path().filename());
    }
    std::ifstream in(dir / "Ads.json");
    std::string ads((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string every4 = "\"_numberOfGameToPlayAds\": 4";
    // Without this check a changed setting would make replace throw on npos instead of failing
    // with a clear line.
    ASSERT_NE(ads.find(every4), std::string::npos);
    ads.replace(ads.find(every4), every4.size(), "\"_numberOfGameToPlayAds\": 0");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // game reads it.
    std::ofstream(dir / "Ads.json") << ads;
    std::ofstream(dir / "restart.txt") << "1.5 click PauseButton\n1.7 click RestartButton\n";

    const RunResult result = RunGame("--headless --scene 2 --seconds 20 --content " + dir.string() +
                                     " --input " + (dir / "restart.txt").string());
    ASSERT_EQ(result.ExitStatus, 0);
    std::vector<std::string> texts;
    for (const std::string& line : result.ErrorLines) {
        texts.push_back(line.substr(line.find("] ") + 2));
    }
    const auto second = std::find(texts.begin(), texts.end(), "Loading scene 2");
    ASSERT_NE(second, texts.end());
    // Each search starts from the previous hit, which proves the order: scene load, then the ad,
    // then the game's end.
    const auto shown =
        std::find(std::next(second), texts.end(), "Showing Ad: Interstitial_Android");
    ASSERT_NE(shown, texts.end()) << "the restart's game start shows the interstitial";
    EXPECT_NE(std::find(shown, texts.end(), "THIRSTY OR HUNGRY"), texts.end());
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& text) {
                                return text.starts_with("Error showing Ad Unit");
                            }),
              1)
        << "only the first game's start, before the unit was loaded";
}

}  // namespace
}  // namespace sneaky::testing
