/*
 * Keeps a map of single-colour tiles, made on demand by Find or in advance by Keep. Used marks
 * what the current frame drew and Kept what must outlive idle frames; EndFrame drops tiles with
 * neither mark.
 */
#include "SolidTextures.h"

#include "OutputFormat.h"
#include "SdlColor.h"

namespace platform::sdl {

SDL_Texture* SolidTextures::Find(SDL_Color color) {
    // The entry stays even when Make fails, and its null texture makes the next Find try again.
    Solid& solid = _solids[RgbOf(color)];
    solid.Used = true;
    if (!solid.Texture) {
        solid.Texture = Make(color);
    }
    return solid.Texture.get();
}

void SolidTextures::EndFrame() {
    // Erasing must come before the marks are cleared, or every tile not kept would go each frame.
    std::erase_if(_solids,
                  [](const auto& entry) { return !entry.second.Used && !entry.second.Kept; });
    for (auto& [key, solid] : _solids) {
        solid.Used = false;
    }
}

bool SolidTextures::Has(SDL_Color color) const {
    return _solids.contains(RgbOf(color));
}

void SolidTextures::Keep(SDL_Color color) {
    Solid& solid = _solids[RgbOf(color)];
    solid.Kept = true;
    if (!solid.Texture) {
        solid.Texture = Make(color);
    }
}

void SolidTextures::ReleaseKept() {
    for (auto& [key, solid] : _solids) {
        solid.Kept = false;
    }
}

SdlHandle<SDL_Texture> SolidTextures::Make(SDL_Color color) const {
    const SdlHandle<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormat(
        0, kTilePixels, kTilePixels, 32, OpaqueOutputFormat(_renderer)));
    if (!surface) {
        return nullptr;
    }
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGB(surface->format, color.r, color.g, color.b));
    SdlHandle<SDL_Texture> texture(SDL_CreateTextureFromSurface(&_renderer, surface.get()));
    if (texture) {
        // A surface without alpha yields a texture that does not blend, so an alpha set when
        // drawing would have no effect.
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    }
    return texture;
}

}  // namespace platform::sdl
