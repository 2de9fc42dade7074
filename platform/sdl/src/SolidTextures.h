#pragma once

#include <SDL.h>

#include <map>

#include "platform/sdl/SdlDeleter.h"

namespace platform::sdl {

/// Textures of one colour and no alpha channel, for see-through fills: SDL's software renderer
/// blends such a texture, its alpha a single value, several times faster than it blends a
/// filled rectangle. One per colour, as large as the largest fill of it, kept while it is used
/// and released after a frame without it.
class SolidTextures {
public:
    explicit SolidTextures(SDL_Renderer& renderer) : _renderer(renderer) {}

    /// A texture of `color` (its alpha ignored) at least `pixels` large, or nullptr when the
    /// renderer cannot make one.
    SDL_Texture* Find(SDL_Color color, SDL_Point pixels);
    /// Releases the colours not asked for since the last call.
    void EndFrame();

private:
    struct Solid {
        SdlHandle<SDL_Texture> Texture;
        SDL_Point Pixels{0, 0};
        bool Used = true;
    };

    SdlHandle<SDL_Texture> Make(SDL_Color color, SDL_Point pixels) const;

    SDL_Renderer& _renderer;
    std::map<Uint32, Solid> _solids;
};

}  // namespace platform::sdl
