#pragma once

#include <cstdint>
#include <string>

namespace sneaky {

/// The saved player record, the content of PlayerData.json; fields in the order they are saved.
struct PlayerDataJson {
    /// The name for the online leaderboard, entered in the menu; empty means no name yet.
    std::string Name;
    /// The best time score, in seconds of play survived.
    float BestScore = 0.0f;
    /// The money available for the shop.
    std::int32_t Money = 0;

    bool operator==(const PlayerDataJson&) const = default;
};

}  // namespace sneaky
