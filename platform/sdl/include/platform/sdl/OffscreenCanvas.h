#pragma once

#include <SDL.h>

#include "engine/Vector2.h"
#include "platform/sdl/SdlDeleter.h"

namespace platform::sdl {

/// A picture in memory with SDL's software renderer drawing into it: frames without a window.
class OffscreenCanvas {
public:
    /// Throws SdlError when the memory or the renderer cannot be had.
    explicit OffscreenCanvas(engine::Vector2 size);

    SDL_Renderer& Renderer() const { return *_renderer; }

private:
    SdlHandle<SDL_Surface> _surface;
    SdlHandle<SDL_Renderer> _renderer;
};

}  // namespace platform::sdl
