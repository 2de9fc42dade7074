#pragma once

#include <vector>

#include "game/leaderboard/PlayerScore.h"

namespace sneaky {

/// The last top ten fetched, held in memory for the whole run (never saved): what the client
/// fills and the scoreboard shows. Empty until a fetch succeeds.
class DOTopTenPlayer {
public:
    std::vector<PlayerScore> PlayerScores;

    /// Replaces the list with `players`, in order.
    void UpdatePlayerScore(const std::vector<PlayerScore>& players);
};

}  // namespace sneaky
