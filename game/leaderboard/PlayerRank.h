#pragma once

#include <cstdint>

#include "game/leaderboard/PlayerScore.h"

namespace sneaky {

/// A player's place on the whole board, for a player below the top ten.
struct PlayerRank {
    /// 1 for the best.
    std::int32_t Rank = 0;
    PlayerScore Score;

    bool operator==(const PlayerRank&) const = default;
};

}  // namespace sneaky
