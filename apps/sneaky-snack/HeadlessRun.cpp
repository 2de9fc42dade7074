#include "apps/sneaky-snack/HeadlessRun.h"

#include <chrono>
#include <memory>
#include <thread>

#include "apps/sneaky-snack/GameSeries.h"
#include "apps/sneaky-snack/OffscreenFrames.h"
#include "apps/sneaky-snack/RunPointer.h"
#include "apps/sneaky-snack/TestAdSettingsFor.h"
#include "apps/sneaky-snack/WorldSetup.h"
#include "engine/World.h"
#include "platform/ads/AdPointerFilter.h"
#include "platform/ads/TestAdService.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/http/CurlHttpTransport.h"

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
        if (!_options.Seconds) {
            return false;  // --games alone: the series says when
        }
        constexpr double kTolerance = 1e-9;
        return time.GameTime() + kTolerance >= *_options.Seconds ||
               elapsedFrameTime >= *_options.Seconds + kPausedRunGraceSeconds;
    }

private:
    const RunnerOptions& _options;
};

// Drawing offscreen only when a screenshot is asked for: a headless run draws nothing else.
std::unique_ptr<OffscreenFrames> MakeOffscreenFrames(const RunnerOptions& options,
                                                     const ShippedFiles& files,
                                                     const platform::ads::TestAdService& ads) {
    if (!options.Screenshot) {
        return nullptr;
    }
    return std::make_unique<OffscreenFrames>(options, files, ads);
}

// A run that stops with requests in flight (a new best's upload) waits for them, which their time
// limits bound, so that a headless game's upload is not lost; the game itself stays where the run
// stopped, and only the routines that awaited the requests go on.
void FinishRequests(engine::World& world) {
    constexpr auto kPollInterval = std::chrono::milliseconds(5);
    while (world.Http().RunningCount() > 0) {
        std::this_thread::sleep_for(kPollInterval);
        world.SettleRequests();
    }
}

}  // namespace

int RunHeadless(const RunnerOptions& options, const std::filesystem::path& dataDir,
                const content::ContentData& data, const ShippedFiles& files) {
    platform::headless::HeadlessAudioDevice audio;
    // Nobody is at the screen to close a finished ad: it ends by itself.
    platform::ads::TestAdService ads(TestAdSettingsFor(data, false));
    RunPointer pointer(options, data, nullptr);
    const auto adPointer =
        pointer.Source() ? std::make_unique<platform::ads::AdPointerFilter>(*pointer.Source(), ads)
                         : nullptr;
    const auto frames = MakeOffscreenFrames(options, files, ads);
    platform::http::CurlHttpTransport http(HttpLimitsOf(data));
    engine::World world({.Audio = audio,
                         .Pointer = adPointer.get(),
                         .Renderer = frames ? &frames->Drawer() : nullptr,
                         .Http = &http,
                         .Ads = &ads});
    SetUpWorld(world, options, dataDir, data);
    // Waiting for the disk holds up no frame.
    world.Saves().RunInBackground();
    const auto series = MakeGameSeries(world, options);

    const StopCondition stop(options);
    const auto frameTime = static_cast<float>(options.FrameTime);
    double elapsed = 0.0;
    while (!stop.Reached(world.GetTime(), elapsed) && !(series && series->Done())) {
        if (series) {
            series->BeforeFrame(pointer.Bot());
        }
        pointer.BeforeFrame(world, ComingRunTime(world.GetTime(), frameTime));
        world.Step(frameTime);
        // Each frame's saves are on disk before the next frame, so their outcomes reach the
        // game in the next frame's routine phase however long the disk takes: the log stays the
        // same from run to run.
        world.Saves().Wait();
        elapsed += options.FrameTime;
    }
    // A save's outcome may still send a new best.
    world.Saves().Finish();
    FinishRequests(world);
    if (series) {
        series->PrintSummary();
    }
    if (frames) {
        frames->Drawer().CheckScreenshotTaken(world);
    }
    return 0;
}

}  // namespace apps
