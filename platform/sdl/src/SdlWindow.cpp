#include "platform/sdl/SdlWindow.h"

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

}  // namespace

SdlWindow::SdlWindow(const std::string& title, engine::Vector2 size, bool fullscreen) {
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
    _renderer.reset(SDL_CreateRenderer(_window.get(), -1, 0));
    if (!_renderer) {
        throw SdlError("cannot draw into the window");
    }
}

}  // namespace platform::sdl
