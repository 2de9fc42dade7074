#pragma once

#include <cstdint>

namespace sneaky {

/// The mode of play chosen in the menu.
enum class GameState : std::int32_t {
    StoryMode = 0,    // ends at the latest when the class time runs out (scene 1)
    RankingMode = 1,  // no time limit (scene 2)
};

}  // namespace sneaky
