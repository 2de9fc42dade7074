#pragma once

#include <SDL.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/FileCache.h"
#include "engine/Sprite.h"
#include "platform/sdl/SdlDeleter.h"

namespace engine {
class World;
}

namespace platform::sdl {

/// The art's textures: each sprite's SVG (content/art/<Name>.svg) rasterised once at exactly the
/// size in pixels it is drawn at, and kept; the pictures are also kept in the cache of the
/// world's persistent data directory, keyed by the SVG's text, the size and SDL_image's version,
/// so that a later run need not rasterise them again.
class SpriteTextures {
public:
    /// A sprite's texture of a size, made when first asked for.
    struct Wanted {
        const engine::Sprite* Sprite = nullptr;
        SDL_Point Pixels{1, 1};
    };

    SpriteTextures(SDL_Renderer& renderer, std::filesystem::path artDirectory);
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    /// Rasterises every wanted texture not made yet, side by side (a big picture in bands); what
    /// cannot be made is logged once per name.
    void Prepare(const std::vector<Wanted>& wanted, engine::World& world);
    /// Makes the texture of a sprite that is not shown yet, unless Known; one that cannot be
    /// made is not tried ahead again and is left to be reported when it shows.
    void PrepareAhead(const Wanted& wanted, engine::World& world);
    /// Whether the texture is made, its sprite known to have no art, or it failed ahead.
    bool Known(const Wanted& wanted) const;
    /// How many textures are made or known to fail: it grows with every one tried.
    std::size_t KnownCount() const {
        return _textures.size() + _missing.size() + _failedAhead.size();
    }
    /// The sprite's texture of `pixels` (made now when Prepare did not), or nullptr when its
    /// file is missing or unreadable; that is logged once per name.
    SDL_Texture* Find(const engine::Sprite& sprite, SDL_Point pixels, engine::World& world);
    /// Where a texture Find gave shows, in its pixels: what is not wholly transparent, and the
    /// largest rectangle in it that is wholly opaque (empty when that is too small to be worth
    /// drawing apart). A texture it does not know is all visible, with no core.
    struct Shape {
        SDL_Rect Visible{0, 0, 0, 0};
        SDL_Rect Core{0, 0, 0, 0};
    };
    Shape ShapeOf(SDL_Texture* texture, SDL_Point pixels) const;
    /// Forgets these textures (made again when next asked for): pictures composed once need
    /// not stay in memory.
    void Forget(const std::vector<Wanted>& textures);
    /// Forgets every texture, for drawing at another resolution.
    void Clear();

private:
    using Key = std::tuple<std::string, int, int>;
    // A key to look for without copying the name: asked for every sprite of every frame.
    using Lookup = std::tuple<std::string_view, int, int>;

    struct Raster;
    struct Job;

    bool Has(const Wanted& wanted) const;
    std::vector<std::unique_ptr<Job>> Made(const std::vector<Wanted>& wanted, engine::World& world);
    static void ReportCacheFailure(const std::vector<std::unique_ptr<Job>>& jobs,
                                   engine::World& world);
    engine::FileCache& CacheOf(const engine::World& world);
    std::filesystem::path FileOf(const Key& key) const;
    void Add(const Key& key, Raster raster, engine::World& world);

    SDL_Renderer& _renderer;
    std::filesystem::path _artDirectory;
    std::optional<engine::FileCache> _cache;
    std::filesystem::path _cacheFor;
    std::map<Key, SdlHandle<SDL_Texture>, std::less<>> _textures;
    std::map<SDL_Texture*, Shape> _shapes;
    std::set<std::string, std::less<>> _missing;
    std::set<Key, std::less<>> _failedAhead;
};

}  // namespace platform::sdl
