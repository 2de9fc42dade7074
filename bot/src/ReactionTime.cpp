/*
 * Draws random reaction times in seconds from a skill's mean and spread, either evenly around the
 * mean or with a long tail, using the caller's generator.
 */
#include "bot/ReactionTime.h"

#include <algorithm>
#include <cmath>

namespace bot {

ReactionTime::ReactionTime(const BotSkill& skill)
    : _mean(skill.ReactionSeconds), _spread(skill.ReactionSpread), _shape(skill.Shape) {
}

double ReactionTime::Draw(std::mt19937& random) const {
    // The long tail divides by the mean and takes its logarithm, so a mean of 0 uses the even
    // draw.
    if (_shape == BotSkill::ReactionShape::LongTail && _mean > 0.0) {
        return DrawLongTail(random);
    }
    return DrawEven(random);
}

double ReactionTime::DrawEven(std::mt19937& random) const {
    std::uniform_real_distribution<double> spread(-_spread, _spread);
    // A mean of 0.3 with spread 0.08 gives 0.22 to 0.38; the floor of 0 rules out noticing early.
    return std::max(0.0, _mean + spread(random));
}

// The log-normal law whose mean and standard deviation are the skill's.
double ReactionTime::DrawLongTail(std::mt19937& random) const {
    const double sigmaSquared = std::log1p((_spread * _spread) / (_mean * _mean));
    std::lognormal_distribution<double> delay(std::log(_mean) - sigmaSquared / 2.0,
                                              std::sqrt(sigmaSquared));
    return delay(random);
}

}  // namespace bot
