#pragma once

#include <random>

#include "bot/BotSkill.h"

namespace bot {

/// How long a player of a given skill takes to act on what it sees, drawn afresh each time.
class ReactionTime {
public:
    explicit ReactionTime(const BotSkill& skill);

    /// Seconds, never negative.
    double Draw(std::mt19937& random) const;

private:
    double DrawEven(std::mt19937& random) const;
    double DrawLongTail(std::mt19937& random) const;

    double _mean;
    double _spread;
    BotSkill::ReactionShape _shape;
};

}  // namespace bot
