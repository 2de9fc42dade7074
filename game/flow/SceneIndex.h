#pragma once

namespace sneaky {

/// Scenes by build index.
struct SceneIndex {
    static constexpr int Menu = 0;
    static constexpr int StoryMode = 1;
    static constexpr int RankingMode = 2;
    static constexpr int Count = 3;
};

}  // namespace sneaky
