#pragma once

#include <optional>
#include <vector>

#include "game/leaderboard/PlayerRank.h"
#include "game/leaderboard/PlayerScore.h"

namespace sneaky {

/// The last top ten fetched, held in memory for the whole run (never saved): what the client
/// fills and the scoreboard shows. Empty until a fetch succeeds.
class DOTopTenPlayer {
public:
    std::vector<PlayerScore> PlayerScores;
    /// The player's own place when it is below the top ten; empty when it is among them, when
    /// the board does not know the name, or before it was asked.
    std::optional<PlayerRank> OwnRank;

    /// Replaces the list with `players`, in order.
    void UpdatePlayerScore(const std::vector<PlayerScore>& players);
};

}  // namespace sneaky
