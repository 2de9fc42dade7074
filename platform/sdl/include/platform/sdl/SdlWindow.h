#pragma once

#include <SDL.h>

#include <string>

#include "engine/Vector2.h"
#include "platform/sdl/SdlDeleter.h"

namespace platform::sdl {

class RendererProbe;

/// A resizable window (or the whole screen) with an SDL renderer drawing into it.
class SdlWindow {
public:
    /// Opens the window at `size` pixels (at the screen's size when fullscreen); throws SdlError
    /// without a display (a screenless SDL video driver counts only when SDL_VIDEODRIVER asks
    /// for it) or renderer. SDL's video must be started. Draws with SDL's choice of renderer,
    /// unless `probe` finds the accelerated one rasterising in software, or no GPU device: then
    /// with SDL's software renderer, straight into the window's pixels.
    SdlWindow(const std::string& title, engine::Vector2 size, bool fullscreen,
              RendererProbe* probe = nullptr);

    SDL_Renderer& Renderer() const { return *_renderer; }
    /// One line saying which renderer draws, and why.
    const std::string& RendererReport() const { return _rendererReport; }

private:
    void CreateRenderer(RendererProbe* probe);

    SdlHandle<SDL_Window> _window;
    SdlHandle<SDL_Renderer> _renderer;
    std::string _rendererReport;
};

}  // namespace platform::sdl
