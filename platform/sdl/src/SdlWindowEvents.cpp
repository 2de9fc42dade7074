/*
 * Tells which SDL events may leave earlier drawing lost or stale: render resets, and window
 * changes such as being shown, uncovered or resized.
 */
#include "platform/sdl/SdlWindowEvents.h"

namespace platform::sdl {

bool LosesPixels(const SDL_Event& event) {
    if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
        return true;
    }
    // `event.window` is a union member, meaningful only for this type.
    if (event.type != SDL_WINDOWEVENT) {
        return false;
    }
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            return true;
        default:
            return false;
    }
}

}  // namespace platform::sdl
