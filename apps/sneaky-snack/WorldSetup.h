#pragma once

#include <filesystem>

#include "apps/sneaky-snack/RunnerOptions.h"
#include "content/ContentData.h"
#include "engine/HttpLimits.h"
#include "engine/Time.h"
#include "engine/Vector2.h"
#include "engine/World.h"

namespace apps {

/// The resolution the game is laid out for; a window shows it letterboxed.
inline constexpr engine::Vector2 kLogicalScreenSize{1280.0f, 720.0f};

/// Readies a new world for a run: the logical screen, the data directory, the random seed, log
/// lines to standard error, the scenes, and the options' first scene requested. Throws UsageError
/// for a scene the build does not have.
void SetUpWorld(engine::World& world, const RunnerOptions& options,
                const std::filesystem::path& dataDir, const content::ContentData& data);

/// The network's time limits from the data assets.
engine::HttpLimits HttpLimitsOf(const content::ContentData& data);

/// The unscaled seconds since the run started that the next frame of `frameTime` will reach,
/// computed as the frame will: what a pointer script's times count.
double ComingRunTime(const engine::Time& time, float frameTime);

}  // namespace apps
