#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace sneaky {

/// One leaderboard row, copied by value.
struct PlayerScore {
    PlayerScore() = default;
    PlayerScore(std::string _username, std::int32_t _score)
        : username(std::move(_username)), score(_score) {}

    /// The player's name as the service returned it.
    std::string username;
    /// Thousandths of a second of time survived.
    std::int32_t score = 0;

    bool operator==(const PlayerScore&) const = default;
};

}  // namespace sneaky
