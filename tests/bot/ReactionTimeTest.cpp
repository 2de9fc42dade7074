/*
 * Checks the spread of bot reaction times by statistics over many draws. Draws samples one skill
 * and sorts the result, and the tests read the extremes, the median, the mean and the deviation
 * from it. The novice is held to a skewed shape, the other skills to hard limits on both sides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include "bot/ReactionTime.h"

namespace sneaky::testing {
namespace {

// The fixed seed makes every run draw the same values. Sorting puts the fastest reaction first,
// the slowest last and the median in the middle. The skill must be a known name, as the lookup is
// dereferenced unchecked.
std::vector<double> Draws(const char* skill, int count) {
    const bot::ReactionTime reaction(*bot::BotSkill::Named(skill));
    std::mt19937 random(3);
    std::vector<double> draws(static_cast<std::size_t>(count));
    for (double& draw : draws) {
        draw = reaction.Draw(random);
    }
    std::sort(draws.begin(), draws.end());
    return draws;
}

double Mean(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

double Deviation(const std::vector<double>& values) {
    const double mean = Mean(values);
    double squares = 0.0;
    for (const double value : values) {
        squares += (value - mean) * (value - mean);
    }
    return std::sqrt(squares / static_cast<double>(values.size()));
}

TEST(ReactionTime, ANoviceReactsIn0Point8PlusOrMinus0Point3WithALongSlowTail) {
    const auto draws = Draws("novice", 20000);
    // With a deviation of 0.3, the mean of 20000 draws strays by about 0.3 / 141 = 0.002, so 0.01
    // leaves ample room.
    EXPECT_NEAR(Mean(draws), 0.8, 0.01);
    EXPECT_NEAR(Deviation(draws), 0.3, 0.01);
    EXPECT_GT(draws.front(), 0.0);
    // Skewed towards the slow side: the median is below the mean, and some reactions take more
    // than twice the mean, which an even spread of 0.3 either way would never give.
    EXPECT_LT(draws[draws.size() / 2], 0.78);
    EXPECT_GT(draws.back(), 1.6);
}

TEST(ReactionTime, TheOtherSkillsStayWithinTheirSpreadEvenly) {
    for (const char* skill : {"expert", "casual"}) {
        SCOPED_TRACE(skill);
        const auto named = *bot::BotSkill::Named(skill);
        const auto draws = Draws(skill, 5000);
        EXPECT_GE(draws.front(), named.ReactionSeconds - named.ReactionSpread);
        EXPECT_LE(draws.back(), named.ReactionSeconds + named.ReactionSpread);
        EXPECT_NEAR(draws[draws.size() / 2], named.ReactionSeconds, 0.02);
    }
}

}  // namespace
}  // namespace sneaky::testing
