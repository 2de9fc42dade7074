/*
 * Makes a 32-bit ARGB surface and a software renderer that draws into its memory, throwing
 * SdlError when either fails; a fractional size is cut, so 100.9 becomes 100 pixels.
 */
#include "platform/sdl/OffscreenCanvas.h"

#include "platform/sdl/SdlError.h"

namespace platform::sdl {

OffscreenCanvas::OffscreenCanvas(engine::Vector2 size)
    : _surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y),
                                              32, SDL_PIXELFORMAT_ARGB8888)) {
    if (!_surface) {
        throw SdlError("cannot make an offscreen picture");
    }
    _renderer.reset(SDL_CreateSoftwareRenderer(_surface.get()));
    if (!_renderer) {
        throw SdlError("cannot draw offscreen");
    }
}

}  // namespace platform::sdl
