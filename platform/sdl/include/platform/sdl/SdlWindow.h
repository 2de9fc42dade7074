#pragma once

#include <SDL.h>

#include <string>

#include "engine/Vector2.h"
#include "platform/sdl/SdlDeleter.h"

namespace platform::sdl {

/// A resizable window (or the whole screen) with an SDL renderer drawing into it.
class SdlWindow {
public:
    /// Opens the window at `size` pixels (at the screen's size when fullscreen); throws SdlError
    /// without a display (a screenless SDL video driver counts only when SDL_VIDEODRIVER asks
    /// for it) or renderer. SDL's video must be started.
    SdlWindow(const std::string& title, engine::Vector2 size, bool fullscreen);

    SDL_Renderer& Renderer() const { return *_renderer; }

private:
    SdlHandle<SDL_Window> _window;
    SdlHandle<SDL_Renderer> _renderer;
};

}  // namespace platform::sdl
