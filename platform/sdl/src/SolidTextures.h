#pragma once

#include <SDL.h>

#include <map>

#include "platform/sdl/SdlDeleter.h"

namespace platform::sdl {

/// Tiles of one colour and no alpha channel, for see-through fills: SDL's software renderer
/// blends such a texture, its alpha a single value, several times faster than it blends a
/// filled rectangle. A fill is covered tile by tile, so that a full-screen backdrop costs a
/// tile's memory rather than a screen's. One tile per colour, kept while it is used (or kept
/// ahead) and released after a frame without it.
class SolidTextures {
public:
    /// A tile's side in pixels.
    static constexpr int kTilePixels = 256;

    explicit SolidTextures(SDL_Renderer& renderer) : _renderer(renderer) {}

    /// A tile of `color` (its alpha ignored), or nullptr when the renderer cannot make one.
    SDL_Texture* Find(SDL_Color color);
    /// Releases the colours not asked for since the last call, but for those kept ahead.
    void EndFrame();
    /// Whether the tile of `color` is made already (or was tried, when it could not be).
    bool Has(SDL_Color color) const;
    /// Makes the tile of `color`, if it is not made yet, and keeps it until ReleaseKept, drawn
    /// or not: a fill about to show costs its first frame nothing.
    void Keep(SDL_Color color);
    /// Lets the kept tiles go, at the first EndFrame that finds them not drawn.
    void ReleaseKept();

private:
    struct Solid {
        SdlHandle<SDL_Texture> Texture;
        bool Used = true;
        bool Kept = false;
    };

    SdlHandle<SDL_Texture> Make(SDL_Color color) const;

    SDL_Renderer& _renderer;
    std::map<Uint32, Solid> _solids;
};

}  // namespace platform::sdl
