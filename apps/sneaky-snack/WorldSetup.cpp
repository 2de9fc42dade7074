/*
 * Readies a world in an order that matters: the seed, data directory and log listener are in place
 * before the first scene is requested. An unset seed leaves the world's generator as it was.
 */
#include "apps/sneaky-snack/WorldSetup.h"

#include <iostream>
#include <memory>

#include "content/scenes/BuildSettings.h"

namespace apps {

void SetUpWorld(engine::World& world, const RunnerOptions& options,
                const std::filesystem::path& dataDir, const content::ContentData& data) {
    world.SetScreenSize(kLogicalScreenSize);
    world.SetPersistentDataPath(dataDir);
    if (options.Seed) {
        world.GetRandom().Seed(*options.Seed);
    }
    world.GetLog().AddListener(
        [](const engine::LogLine& line) { std::cerr << engine::FormatLogLine(line) + '\n'; });
    world.SetBuildSettings(content::BuildSettings(std::make_shared<content::ContentData>(data)));
    // SceneCount is checked after SetBuildSettings has supplied the scenes. With 3 scenes, 0 to 2
    // pass and 3 throws.
    if (options.Scene < 0 || options.Scene >= world.SceneCount()) {
        throw UsageError("--scene must be between 0 and " + std::to_string(world.SceneCount() - 1));
    }
    world.LoadScene(options.Scene);
}

engine::HttpLimits HttpLimitsOf(const content::ContentData& data) {
    return {data.HttpTuning.ConnectTimeout, data.HttpTuning.RequestTimeout};
}

double ComingRunTime(const engine::Time& time, float frameTime) {
    return time.UnscaledTime() + static_cast<double>(frameTime);
}

}  // namespace apps
