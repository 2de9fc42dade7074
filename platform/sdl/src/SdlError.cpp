/*
 * Joins the caller's message and SDL's current error text.
 */
#include "platform/sdl/SdlError.h"

#include <SDL.h>

namespace platform::sdl {

SdlError::SdlError(const std::string& what) : std::runtime_error(what + ": " + SDL_GetError()) {
}

}  // namespace platform::sdl
