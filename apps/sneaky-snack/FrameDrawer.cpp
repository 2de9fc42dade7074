#include "apps/sneaky-snack/FrameDrawer.h"

#include <cstdio>

#include "engine/World.h"
#include "platform/sdl/SdlError.h"

namespace apps {

namespace {

// The clock adds up frame times in floating point; a frame meant to land on --at may land a hair
// short of it.
constexpr double kTimeTolerance = 1e-9;

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

}  // namespace

FrameDrawer::FrameDrawer(platform::sdl::SdlRenderer& renderer, platform::sdl::SdlAdOverlay& ads,
                         bool everyFrame, const RunnerOptions& options)
    : _renderer(renderer),
      _ads(ads),
      _everyFrame(everyFrame),
      _file(options.Screenshot),
      _at(options.ScreenshotAt.value_or(0.0)) {
    _renderer.AddOverlay(_ads);
}

void FrameDrawer::Render(engine::World& world) {
    const bool due = ScreenshotDue(world);
    if (due) {
        _renderer.RedrawNextFrame();
    }
    if (_everyFrame || due) {
        _renderer.Render(world);
    }
    if (due) {
        TakeScreenshot(world);
    }
}

void FrameDrawer::CheckScreenshotTaken(const engine::World& world) const {
    if (_file && !_taken) {
        throw UsageError("the run ended at " + Seconds(world.GetTime().UnscaledTime()) +
                         " s, before --at " + Seconds(_at) + "; no screenshot written");
    }
}

// Counted as input scripts count, in frame time whatever the time scale, so that a paused screen
// can be taken too; while time runs at scale 1 it is the game time.
bool FrameDrawer::ScreenshotDue(const engine::World& world) const {
    return _file && !_taken && world.GetTime().UnscaledTime() + kTimeTolerance >= _at;
}

void FrameDrawer::TakeScreenshot(engine::World& world) {
    _taken = true;
    try {
        _renderer.SaveScreenshot(*_file);
    } catch (const platform::sdl::SdlError& error) {
        throw UsageError(error.what());
    }
    world.Log("Screenshot written to " + _file->string());
}

}  // namespace apps
