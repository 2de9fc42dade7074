#pragma once

#include <SDL.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "engine/Sprite.h"
#include "platform/sdl/SdlDeleter.h"

namespace engine {
class World;
}

namespace platform::sdl {

/// The art's textures: each sprite's SVG (content/art/<Name>.svg) rasterised once per sprite
/// size, at the resolution it is drawn with, and kept.
class SpriteTextures {
public:
    SpriteTextures(SDL_Renderer& renderer, std::filesystem::path artDirectory);

    /// The sprite's texture, made at `pixelsPerUnit` output pixels a world unit when first asked
    /// for, or nullptr when its file is missing or unreadable; that is logged once per name.
    SDL_Texture* Find(const engine::Sprite& sprite, float pixelsPerUnit, engine::World& world);
    /// Forgets every texture, for drawing at another resolution.
    void Clear() { _textures.clear(); }

private:
    using Key = std::tuple<std::string, float, float>;

    SdlHandle<SDL_Texture> Rasterise(const engine::Sprite& sprite, float pixelsPerUnit,
                                     engine::World& world);

    SDL_Renderer& _renderer;
    std::filesystem::path _artDirectory;
    std::map<Key, SdlHandle<SDL_Texture>> _textures;
    std::set<std::string> _missing;
};

}  // namespace platform::sdl
