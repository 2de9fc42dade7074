#include "apps/sneaky-snack/HeadlessRun.h"

#include <iostream>
#include <memory>

#include "content/scenes/BuildSettings.h"
#include "engine/World.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/headless/ScriptedPointer.h"

namespace apps {

namespace {

// A run whose game time stands still (time scale 0) still ends after this much frame time past
// its --seconds, so a paused script cannot hang the runner.
constexpr double kPausedRunGraceSeconds = 60.0;

class StopCondition {
public:
    explicit StopCondition(const RunnerOptions& options) : _options(options) {}

    bool Reached(const engine::Time& time, double elapsedFrameTime) const {
        if (_options.Frames) {
            return time.FrameCount() >= *_options.Frames;
        }
        constexpr double kTolerance = 1e-9;
        return time.GameTime() + kTolerance >= *_options.Seconds ||
               elapsedFrameTime >= *_options.Seconds + kPausedRunGraceSeconds;
    }

private:
    const RunnerOptions& _options;
};

// The scripted pointer when the options give a script; nothing (no pointer device) otherwise.
std::unique_ptr<platform::headless::ScriptedPointer> MakePointer(const RunnerOptions& options) {
    if (!options.InputScript) {
        return nullptr;
    }
    return std::make_unique<platform::headless::ScriptedPointer>(
        platform::headless::PointerScript::Load(*options.InputScript));
}

// The game time the next frame of `frameTime` will reach, computed as the frame will.
double ComingGameTime(const engine::Time& time, float frameTime) {
    return time.GameTime() + static_cast<double>(frameTime * time.TimeScale());
}

}  // namespace

int RunHeadless(const RunnerOptions& options, const std::filesystem::path& dataDir,
                const content::ContentData& data) {
    platform::headless::HeadlessAudioDevice audio;
    const auto pointer = MakePointer(options);
    engine::World world({audio, pointer.get()});
    world.SetPersistentDataPath(dataDir);
    world.GetLog().AddListener(
        [](const engine::LogLine& line) { std::cerr << engine::FormatLogLine(line) << '\n'; });
    world.SetBuildSettings(content::BuildSettings(std::make_shared<content::ContentData>(data)));
    if (options.Scene < 0 || options.Scene >= world.SceneCount()) {
        throw UsageError("--scene must be between 0 and " + std::to_string(world.SceneCount() - 1));
    }
    world.LoadScene(options.Scene);

    const StopCondition stop(options);
    const auto frameTime = static_cast<float>(options.FrameTime);
    double elapsed = 0.0;
    while (!stop.Reached(world.GetTime(), elapsed)) {
        if (pointer) {
            pointer->Play(world, ComingGameTime(world.GetTime(), frameTime));
        }
        world.Step(frameTime);
        elapsed += options.FrameTime;
    }
    return 0;
}

}  // namespace apps
