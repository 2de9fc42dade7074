/*
 * Builds three small textures once, at construction, by computing each pixel on the CPU and
 * uploading the result. Paint does the shared work, and the pixel functions decide only colour and
 * alpha.
 */
#include "ShapeTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/sdl/SdlError.h"

namespace platform::sdl {

namespace {

constexpr int kDiscSide = 32;
constexpr int kCheckerSide = 4;

// A texture whose pixel (x, y) is paint(x, y) as 0xAARRGGBB.
SdlHandle<SDL_Texture> Paint(SDL_Renderer& renderer, int side,
                             const std::function<Uint32(int, int)>& paint,
                             SDL_ScaleMode scaleMode) {
    const SdlHandle<SDL_Surface> surface(
        SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        throw SdlError("cannot make a texture");
    }
    for (int y = 0; y < side; ++y) {
        // The pitch counts bytes and may exceed four per pixel, so rows are stepped through as
        // bytes before the cast.
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < side; ++x) {
            row[x] = paint(x, y);
        }
    }
    SdlHandle<SDL_Texture> texture(SDL_CreateTextureFromSurface(&renderer, surface.get()));
    if (!texture) {
        throw SdlError("cannot make a texture");
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), scaleMode);
    return texture;
}

// White, opaque inside the circle and fading out over its last pixel, so edges are smooth.
Uint32 DiscPixel(int x, int y) {
    const float centre = kDiscSide / 2.0f;
    // Adding 0.5 measures from the pixel's middle. Pixel (0, 16) lies about 15.51 from the centre
    // at 16, so its alpha is 0.49, stored as 125; the corner (0, 0), at 21.9, clamps to 0.
    const float distance = std::hypot(x + 0.5f - centre, y + 0.5f - centre);
    const float alpha = std::clamp(centre - distance, 0.0f, 1.0f);
    // Transparent pixels stay white too, so linear scaling brings no dark fringe into the edge.
    return static_cast<Uint32>(std::lround(alpha * 255.0f)) << 24 | 0x00FFFFFFu;
}

Uint32 CheckerPixel(int x, int y) {
    return (x + y) % 2 == 0 ? 0xFFFF00FFu : 0xFF000000u;
}

}  // namespace

ShapeTextures::ShapeTextures(SDL_Renderer& renderer)
    : _white(Paint(
          renderer, 1, [](int, int) { return 0xFFFFFFFFu; }, SDL_ScaleModeNearest)),
      _disc(Paint(renderer, kDiscSide, DiscPixel, SDL_ScaleModeLinear)),
      _placeholder(Paint(renderer, kCheckerSide, CheckerPixel, SDL_ScaleModeNearest)) {
}

}  // namespace platform::sdl
