#pragma once

#include "apps/sneaky-snack/FrameDrawer.h"
#include "apps/sneaky-snack/RunnerOptions.h"
#include "apps/sneaky-snack/ShippedFiles.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlAdOverlay.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlRenderer.h"

namespace apps {

/// What a headless run needs to photograph a frame: SDL without video, a picture in memory of
/// the logical size, SDL's software renderer drawing into it, and the drawer that draws only
/// the photographed frame.
class OffscreenFrames {
public:
    /// Throws SdlError when SDL cannot draw offscreen.
    OffscreenFrames(const RunnerOptions& options, const ShippedFiles& files,
                    const platform::ads::TestAdService& ads);

    FrameDrawer& Drawer() { return _drawer; }

private:
    platform::sdl::SdlLibraries _sdl;
    platform::sdl::OffscreenCanvas _canvas;
    platform::sdl::SdlRenderer _renderer;
    platform::sdl::SdlAdOverlay _ads;
    FrameDrawer _drawer;
};

}  // namespace apps
