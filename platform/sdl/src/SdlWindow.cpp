#include "platform/sdl/SdlWindow.h"

#include "platform/sdl/RendererProbe.h"
#include "platform/sdl/SdlError.h"

namespace platform::sdl {

namespace {

// SDL falls back to a video driver without a screen when there is no display; a window there is
// never seen, so that counts as no window unless the driver was asked for.
void CheckThereIsAScreen() {
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
        SDL_SetError("no display (SDL fell back to its %s video driver); run with --headless",
                     driver.c_str());
        throw SdlError("cannot open a window");
    }
}

// Mesa's rasterisers on the CPU. Through OpenGL they cost several times what SDL's own software
// renderer costs, and their driver alone takes more memory than the whole game.
bool RasterisesInSoftware(const std::string& renderer) {
    for (const char* name : {"llvmpipe", "softpipe", "swrast"}) {
        if (renderer.find(name) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string NameOf(SDL_Renderer& renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(&renderer, &info) == 0 ? info.name : "an unnamed";
}

}  // namespace

SdlWindow::SdlWindow(const std::string& title, engine::Vector2 size, bool fullscreen,
                     RendererProbe* probe) {
    CheckThereIsAScreen();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    int width = static_cast<int>(size.x);
    int height = static_cast<int>(size.y);
    // Made at the screen's size from the start: without a window manager (a bare X server) the
    // fullscreen flag alone leaves the window at its first size while SDL draws for the screen's.
    if (fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_DisplayMode screen;
        if (SDL_GetDesktopDisplayMode(0, &screen) == 0) {
            width = screen.w;
            height = screen.h;
        }
    }
    // The classroom is laid out for landscape: a phone keeps it there whichever way it is held.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    _window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height, flags));
    if (!_window) {
        throw SdlError("cannot open a window");
    }
    CreateRenderer(probe);
}

// Without acceleration SDL draws into the window's own pixels; told to accelerate even that,
// it would go through OpenGL after all.
void SdlWindow::CreateRenderer(RendererProbe* probe) {
    const std::string accelerated = probe ? probe->Answer() : std::string();
    const bool noGpu = probe && probe->NoGpuDevice();
    if (noGpu || RasterisesInSoftware(accelerated)) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_SOFTWARE));
        _rendererReport = noGpu ? "Drawing with SDL's software renderer: there is no GPU device"
                                : "Drawing with SDL's software renderer: the accelerated one (" +
                                      accelerated + ") rasterises in software too";
    }
    if (!_renderer) {
        _renderer.reset(SDL_CreateRenderer(_window.get(), -1, 0));
        if (!_renderer) {
            throw SdlError("cannot draw into the window");
        }
        _rendererReport = "Drawing with SDL's " + NameOf(*_renderer) + " renderer" +
                          (accelerated.empty() ? "" : " (" + accelerated + ")");
    }
}

}  // namespace platform::sdl
