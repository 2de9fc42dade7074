#pragma once

#include <SDL.h>

#include "platform/sdl/SoftwareRenderer.h"

namespace platform::sdl {

/// The pixel format of what `renderer` draws into, so that a picture copied there converts
/// nothing: a software renderer's window surface (which may differ from the window's display
/// format: the browser's canvas is BGR), a window's own format otherwise; offscreen pictures
/// are ARGB.
inline Uint32 OutputFormat(SDL_Renderer& renderer) {
    SDL_Window* window = SDL_RenderGetWindow(&renderer);
    if (!window) {
        return SDL_PIXELFORMAT_ARGB8888;
    }
    if (IsSoftwareRenderer(renderer)) {
        if (const SDL_Surface* surface = SDL_GetWindowSurface(window)) {
            return surface->format->format;
        }
    }
    const Uint32 own = SDL_GetWindowPixelFormat(window);
    return own != SDL_PIXELFORMAT_UNKNOWN ? own : Uint32{SDL_PIXELFORMAT_ARGB8888};
}

/// A format without alpha in the channel order of what `renderer` draws into: copying or
/// blending it there swaps no channels.
inline Uint32 OpaqueOutputFormat(SDL_Renderer& renderer) {
    const Uint32 output = OutputFormat(renderer);
    const bool bgr = output == SDL_PIXELFORMAT_BGR888 || output == SDL_PIXELFORMAT_ABGR8888;
    return bgr ? Uint32{SDL_PIXELFORMAT_BGR888} : Uint32{SDL_PIXELFORMAT_RGB888};
}

}  // namespace platform::sdl
