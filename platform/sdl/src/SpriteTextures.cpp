#include "SpriteTextures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/World.h"

namespace platform::sdl {

namespace {

// Larger than any sprite on a 4K screen, and within every renderer's texture limit.
constexpr int kLargestSide = 4096;

int SideInPixels(float worldUnits, float pixelsPerUnit) {
    return std::clamp(static_cast<int>(std::ceil(worldUnits * pixelsPerUnit)), 1, kLargestSide);
}

}  // namespace

SpriteTextures::SpriteTextures(SDL_Renderer& renderer, std::filesystem::path artDirectory)
    : _renderer(renderer), _artDirectory(std::move(artDirectory)) {
}

SDL_Texture* SpriteTextures::Find(const engine::Sprite& sprite, float pixelsPerUnit,
                                  engine::World& world) {
    if (_missing.contains(sprite.Name)) {
        return nullptr;
    }
    const Key key{sprite.Name, sprite.Size.x, sprite.Size.y};
    auto found = _textures.find(key);
    if (found == _textures.end()) {
        SdlHandle<SDL_Texture> texture = Rasterise(sprite, pixelsPerUnit, world);
        if (!texture) {
            return nullptr;
        }
        found = _textures.emplace(key, std::move(texture)).first;
    }
    return found->second.get();
}

// SDL_image fits the SVG into the asked size keeping its aspect; drawing stretches it to the
// sprite's size.
SdlHandle<SDL_Texture> SpriteTextures::Rasterise(const engine::Sprite& sprite, float pixelsPerUnit,
                                                 engine::World& world) {
    const std::filesystem::path file = _artDirectory / (sprite.Name + ".svg");
    SDL_RWops* source = SDL_RWFromFile(file.string().c_str(), "rb");
    SdlHandle<SDL_Surface> surface;
    if (source) {
        surface.reset(IMG_LoadSizedSVG_RW(source, SideInPixels(sprite.Size.x, pixelsPerUnit),
                                          SideInPixels(sprite.Size.y, pixelsPerUnit)));
        SDL_RWclose(source);
    }
    SdlHandle<SDL_Texture> texture;
    if (surface) {
        texture.reset(SDL_CreateTextureFromSurface(&_renderer, surface.get()));
    }
    if (!texture) {
        _missing.insert(sprite.Name);
        world.Log("No art for sprite " + sprite.Name + " (" + file.string() + ": " +
                  SDL_GetError() + "); drawing a placeholder");
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

}  // namespace platform::sdl
