#pragma once

#include <filesystem>
#include <optional>

#include "apps/sneaky-snack/RunnerOptions.h"
#include "engine/Renderer.h"
#include "platform/sdl/SdlAdOverlay.h"
#include "platform/sdl/SdlRenderer.h"

namespace apps {

/// The run's draw phase: draws through an SDL renderer every frame (a window) or only the frame
/// the options' --screenshot photographs (headless), with the test ads over it, and writes that
/// frame as a PNG.
class FrameDrawer final : public engine::Renderer {
public:
    FrameDrawer(platform::sdl::SdlRenderer& renderer, platform::sdl::SdlAdOverlay& ads,
                bool everyFrame, const RunnerOptions& options);

    /// Draws the frame when it is wanted; the first frame whose game time reaches --at is
    /// written to the screenshot's file. Throws UsageError when the file cannot be written.
    void Render(engine::World& world) override;
    /// Throws UsageError when a screenshot was asked for and the run ended before its time.
    void CheckScreenshotTaken(const engine::World& world) const;

private:
    bool ScreenshotDue(const engine::World& world) const;
    void TakeScreenshot(engine::World& world);

    platform::sdl::SdlRenderer& _renderer;
    platform::sdl::SdlAdOverlay& _ads;
    bool _everyFrame;
    std::optional<std::filesystem::path> _file;
    double _at = 0.0;
    bool _taken = false;
};

}  // namespace apps
