/*
 * Replaces the stored rows and leaves OwnRank as it was.
 */
#include "game/leaderboard/DOTopTenPlayer.h"

namespace sneaky {

void DOTopTenPlayer::UpdatePlayerScore(const std::vector<PlayerScore>& players) {
    // `players` must not be PlayerScores itself, which is emptied before the copy.
    PlayerScores.clear();
    PlayerScores.insert(PlayerScores.end(), players.begin(), players.end());
}

}  // namespace sneaky
