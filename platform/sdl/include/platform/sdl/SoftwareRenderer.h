#pragma once

#include <SDL.h>

#include <cstring>

namespace platform::sdl {

/// Whether `renderer` is SDL's software renderer, whose output is a surface in memory that keeps
/// its pixels from one frame to the next.
inline bool IsSoftwareRenderer(SDL_Renderer& renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(&renderer, &info) == 0 && info.name &&
           std::strcmp(info.name, "software") == 0;
}

}  // namespace platform::sdl
