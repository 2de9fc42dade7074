#pragma once

#include <filesystem>

#include "content/ContentData.h"

namespace apps {

/// The leaderboard settings file in the data directory.
inline constexpr const char* kLeaderboardSettingsFile = "leaderboard.json";

/// Overrides the shipped leaderboard settings, key by key: first with the data directory's
/// leaderboard.json (a JSON object with any of "webURL", "publicCode", "privateCode"), then with
/// the environment's non-empty SNEAKY_LEADERBOARD_URL, SNEAKY_LEADERBOARD_PUBLIC_CODE and
/// SNEAKY_LEADERBOARD_PRIVATE_CODE. Throws content::ContentError for a file it cannot use.
void OverrideLeaderboardSettings(content::LeaderboardSettings& settings,
                                 const std::filesystem::path& dataDir);

}  // namespace apps
