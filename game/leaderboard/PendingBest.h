#pragma once

#include <cstdint>
#include <optional>

namespace sneaky {

/// The best score that has not reached the leaderboard yet, kept in the data directory's
/// PendingBest.json (beside, never inside, the two saved files) from the moment it is made until
/// the board accepts or refuses it, so a failed upload, a closed game or a player without a name
/// loses nothing. A newer best takes the place of an older one.
class PendingBest {
public:
    PendingBest() = delete;

    /// The kept score, if any; an unreadable file counts as none and is logged.
    static std::optional<std::int32_t> Read();
    /// Keeps `score` in place of any kept before; false when it could not be saved.
    static bool Keep(std::int32_t score);
    /// The board has answered for `score`: when it is the one kept, it is kept no longer.
    /// True when it was the one kept.
    static bool Settle(std::int32_t score);
};

}  // namespace sneaky
