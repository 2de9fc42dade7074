#include "apps/sneaky-snack/OffscreenFrames.h"

#include "apps/sneaky-snack/WorldSetup.h"

namespace apps {

OffscreenFrames::OffscreenFrames(const RunnerOptions& options, const ShippedFiles& files)
    : _sdl(0),
      _canvas(kLogicalScreenSize),
      _renderer(_canvas.Renderer(), kLogicalScreenSize, files.ArtDir, files.FontFile),
      _drawer(_renderer, false, options) {
}

}  // namespace apps
