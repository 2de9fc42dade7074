#pragma once

#include <SDL.h>

namespace platform::sdl {

/// The window's pixels were lost or laid out anew (a resize, a new canvas size in the browser,
/// a reset render target): the frame must be drawn again even if nothing in it changed.
bool LosesPixels(const SDL_Event& event);

}  // namespace platform::sdl
