/*
 * Guards the game's difficulty by playing fixed series of bot games and comparing their printed
 * results with limits. Play runs twenty games with one seed and turns the output into end causes
 * and quartiles, which the tests then read. The last test uses no bot and takes the end time from
 * a log stamp instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/GameRun.h"

namespace sneaky::testing {
namespace {

// Twenty games of one bot with the seed the balance is tuned on, as the series prints them.
struct Series {
    // One entry per printed game line, in the order played.
    std::vector<std::string> Causes;
    double Median = 0.0;
    double LowerQuartile = 0.0;
    double UpperQuartile = 0.0;

    long CountOf(const std::string& cause) const {
        return std::count(Causes.begin(), Causes.end(), cause);
    }
};

Series Play(int scene, const std::string& bot) {
    const RunResult run = RunGame("--headless --scene " + std::to_string(scene) + " --autoplay " +
                                  bot + " --games 20 --seed 1");
    EXPECT_EQ(run.ExitStatus, 0);
    Series series;
    for (const std::string& line : run.OutputLines) {
        // The cause is whatever follows the last ", ", so a line ending in ", TimesUp" yields
        // "TimesUp" however many fields come before it.
        const auto cause = line.rfind(", ");
        if (line.rfind("game ", 0) == 0 && cause != std::string::npos) {
            series.Causes.push_back(line.substr(cause + 2));
        } else {
            // A line that does not fit the format leaves the numbers at 0.0, which then fails the
            // tests' lower limits.
            std::sscanf(line.c_str(), "20 games: median %lf s, quartiles %lf s and %lf s",
                        &series.Median, &series.LowerQuartile, &series.UpperQuartile);
        }
    }
    EXPECT_EQ(series.Causes.size(), 20u) << "every game ends";
    return series;
}

TEST(BalanceRun, ANoviceLastsOverHalfAMinuteInRankingAndFinishesOneClassInFour) {
    EXPECT_GE(Play(2, "novice").Median, 45.0);
    // Five of twenty games is the one in four of the test's name.
    EXPECT_GE(Play(1, "novice").CountOf("TimesUp"), 5);
}

TEST(BalanceRun, ACasualPlayerFinishesNearlyEveryClass) {
    EXPECT_GE(Play(1, "casual").CountOf("TimesUp"), 18);
}

TEST(BalanceRun, TheExpertsRankingGamesSpreadInsteadOfEndingAtOneWall) {
    const Series expert = Play(2, "expert");
    // If most games ended at the same moment, the quartiles would lie close together and this
    // difference would shrink towards zero.
    EXPECT_GE(expert.UpperQuartile - expert.LowerQuartile, 20.0);
}

TEST(BalanceRun, AGameLeftAloneEndsWithinTwentySeconds) {
    for (const int scene : {1, 2}) {
        const RunResult run = RunGame("--headless --seconds 25 --scene " + std::to_string(scene));
        const auto end = std::find_if(
            run.ErrorLines.begin(), run.ErrorLines.end(),
            [](const std::string& line) { return line.ends_with("] THIRSTY OR HUNGRY"); });
        ASSERT_NE(end, run.ErrorLines.end()) << "scene " << scene;
        // Reads the seconds after " t" in the stamp: "[f900 t15.0] THIRSTY OR HUNGRY" gives 15.0,
        // since stod stops at the bracket.
        EXPECT_LE(std::stod(end->substr(end->find(" t") + 2)), 20.0) << *end;
    }
}

}  // namespace
}  // namespace sneaky::testing
