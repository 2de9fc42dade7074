/*
 * Builds the offscreen drawing chain, each part from those before it: the renderer and the ad
 * overlay share the canvas's renderer, and the drawer uses both.
 */
#include "apps/sneaky-snack/OffscreenFrames.h"

#include "apps/sneaky-snack/WorldSetup.h"

namespace apps {

OffscreenFrames::OffscreenFrames(const RunnerOptions& options, const ShippedFiles& files,
                                 const platform::ads::TestAdService& ads)
    : _sdl(0),
      _canvas(kLogicalScreenSize),
      _renderer(_canvas.Renderer(), kLogicalScreenSize, files.ArtDir, files.FontFile),
      _ads(_canvas.Renderer(), files.FontFile, ads),
      _drawer(_renderer, _ads, false, options) {
}

}  // namespace apps
