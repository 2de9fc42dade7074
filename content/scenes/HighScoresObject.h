#pragma once

#include "content/ContentData.h"
#include "engine/World.h"
#include "game/leaderboard/HighScores.h"

namespace content {

/// The object "HighScores" with the leaderboard client, its settings and the shared top-ten
/// asset. The menu's scoreboard rows (DisplayHighscores) belong on the same object.
sneaky::HighScores& BuildHighScoresObject(engine::World& world, const ContentData& data);

}  // namespace content
