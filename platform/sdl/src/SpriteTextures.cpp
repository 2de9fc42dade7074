#include "SpriteTextures.h"

#include <SDL_image.h>

#include <algorithm>
#include <future>
#include <utility>

#include "engine/World.h"

namespace platform::sdl {

namespace {

bool EveryPixelOpaque(const SDL_Surface& surface) {
    const Uint32 alpha = surface.format->Amask;
    if (alpha == 0) {
        return true;
    }
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            if ((row[x] & alpha) != alpha) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// A picture made off the renderer's thread, or why it could not be.
struct SpriteTextures::Raster {
    SdlHandle<SDL_Surface> Surface;
    bool Opaque = false;
    std::string Error;

    static Raster Failed() { return {nullptr, false, SDL_GetError()}; }
};

// SDL_image fits the SVG into the asked size keeping its aspect; a picture that falls short of
// (or rounds past) the asked size is stretched to it once here, so that drawing never scales.
// Runs on any thread: it touches no renderer.
SpriteTextures::Raster SpriteTextures::Rasterise(const std::filesystem::path& file,
                                                 SDL_Point pixels) {
    SDL_RWops* source = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!source) {
        return Raster::Failed();
    }
    SdlHandle<SDL_Surface> fitted(IMG_LoadSizedSVG_RW(source, pixels.x, pixels.y));
    SDL_RWclose(source);
    if (!fitted) {
        return Raster::Failed();
    }
    if (fitted->w != pixels.x || fitted->h != pixels.y) {
        SdlHandle<SDL_Surface> exact(
            SDL_CreateRGBSurfaceWithFormat(0, pixels.x, pixels.y, 32, fitted->format->format));
        if (!exact || SDL_SoftStretchLinear(fitted.get(), nullptr, exact.get(), nullptr) != 0) {
            return Raster::Failed();
        }
        fitted = std::move(exact);
    }
    // In the renderers' own pixel format, so that drawing copies rather than converts.
    if (fitted->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SdlHandle<SDL_Surface> converted(
            SDL_ConvertSurfaceFormat(fitted.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!converted) {
            return Raster::Failed();
        }
        fitted = std::move(converted);
    }
    const bool opaque = EveryPixelOpaque(*fitted);
    return {std::move(fitted), opaque, {}};
}

SpriteTextures::SpriteTextures(SDL_Renderer& renderer, std::filesystem::path artDirectory)
    : _renderer(renderer), _artDirectory(std::move(artDirectory)) {
}

void SpriteTextures::Prepare(const std::vector<Wanted>& wanted, engine::World& world) {
    std::vector<std::pair<Key, std::future<Raster>>> jobs;
    for (const Wanted& texture : wanted) {
        const Key key{texture.Sprite->Name, texture.Pixels.x, texture.Pixels.y};
        const bool asked = std::any_of(jobs.begin(), jobs.end(),
                                       [&](const auto& job) { return job.first == key; });
        if (asked || _missing.contains(texture.Sprite->Name) || _textures.contains(key)) {
            continue;
        }
        jobs.emplace_back(key,
                          std::async(std::launch::async, Rasterise, FileOf(key), texture.Pixels));
    }
    for (auto& [key, job] : jobs) {
        Add(key, job.get(), world);
    }
}

SDL_Texture* SpriteTextures::Find(const engine::Sprite& sprite, SDL_Point pixels,
                                  engine::World& world) {
    if (_missing.contains(sprite.Name)) {
        return nullptr;
    }
    const Key key{sprite.Name, pixels.x, pixels.y};
    auto found = _textures.find(key);
    if (found == _textures.end()) {
        Add(key, Rasterise(FileOf(key), pixels), world);
        found = _textures.find(key);
    }
    return found == _textures.end() ? nullptr : found->second.get();
}

void SpriteTextures::Clear() {
    _textures.clear();
    _opaque.clear();
}

std::filesystem::path SpriteTextures::FileOf(const Key& key) const {
    return _artDirectory / (std::get<0>(key) + ".svg");
}

void SpriteTextures::Add(const Key& key, Raster raster, engine::World& world) {
    SdlHandle<SDL_Texture> texture;
    if (raster.Surface) {
        texture.reset(SDL_CreateTextureFromSurface(&_renderer, raster.Surface.get()));
        if (!texture) {
            raster.Error = SDL_GetError();
        }
    }
    if (!texture) {
        _missing.insert(std::get<0>(key));
        world.Log("No art for sprite " + std::get<0>(key) + " (" + FileOf(key).string() + ": " +
                  raster.Error + "); drawing a placeholder");
        return;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    if (raster.Opaque) {
        _opaque.insert(texture.get());
    }
    _textures.emplace(key, std::move(texture));
}

}  // namespace platform::sdl
