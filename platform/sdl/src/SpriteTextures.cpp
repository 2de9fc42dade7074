#include "SpriteTextures.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <utility>

#include "engine/SideBySide.h"
#include "engine/World.h"
#include "platform/sdl/SvgBands.h"

namespace platform::sdl {

namespace {

// Pixels a band covers at least: fewer would cost more in parsing the SVG again than they save.
constexpr int kBandPixels = 32 * 1024;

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

// A core smaller than this share of the visible area is not worth the extra copies.
constexpr int kSmallestCoreShare = 4;

SpriteTextures::Shape Whole(const SDL_Surface& surface) {
    const SDL_Rect all{0, 0, surface.w, surface.h};
    return {all, all};
}

Uint32 PixelAt(const SDL_Surface& surface, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) +
                                           y * surface.pitch)[x];
}

// The bounds of the pixels that are not wholly transparent.
SDL_Rect VisibleIn(const SDL_Surface& surface, Uint32 alpha) {
    int left = surface.w;
    int right = -1;
    int top = surface.h;
    int bottom = -1;
    for (int y = 0; y < surface.h; ++y) {
        for (int x = 0; x < surface.w; ++x) {
            if ((PixelAt(surface, x, y) & alpha) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? SDL_Rect{0, 0, 0, 0}
                     : SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

// The largest rectangle of wholly opaque pixels: for each row, the columns' runs of opaque
// pixels ending there are a histogram, whose largest rectangle a stack finds.
SDL_Rect OpaqueCoreIn(const SDL_Surface& surface, Uint32 alpha) {
    std::vector<int> heights(static_cast<std::size_t>(surface.w) + 1, 0);
    std::vector<int> stack;
    SDL_Rect best{0, 0, 0, 0};
    for (int y = 0; y < surface.h; ++y) {
        for (int x = 0; x < surface.w; ++x) {
            auto& height = heights[static_cast<std::size_t>(x)];
            height = (PixelAt(surface, x, y) & alpha) == alpha ? height + 1 : 0;
        }
        stack.clear();
        for (int x = 0; x <= surface.w; ++x) {
            const int height = heights[static_cast<std::size_t>(x)];
            while (!stack.empty() && heights[static_cast<std::size_t>(stack.back())] >= height) {
                const int tall = heights[static_cast<std::size_t>(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                if (tall * (x - left) > best.w * best.h) {
                    best = {left, y - tall + 1, x - left, tall};
                }
            }
            stack.push_back(x);
        }
    }
    return best;
}

SpriteTextures::Shape ShapeIn(const SDL_Surface& surface, bool opaque) {
    if (opaque) {
        return Whole(surface);
    }
    const Uint32 alpha = surface.format->Amask;
    SpriteTextures::Shape shape{VisibleIn(surface, alpha), OpaqueCoreIn(surface, alpha)};
    if (shape.Core.w * shape.Core.h * kSmallestCoreShare < shape.Visible.w * shape.Visible.h) {
        shape.Core = {0, 0, 0, 0};
    }
    return shape;
}

int BandsFor(SDL_Point pixels) {
    const int processors = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return std::clamp(pixels.x * pixels.y / kBandPixels, 1, processors);
}

std::optional<std::string> TextOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
        return std::nullopt;
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return in.bad() ? std::nullopt : std::optional(std::move(text));
}

// What a picture is made from: the SVG's text (by its hash), the size and the rasteriser.
std::string CacheKeyOf(std::string_view svg, SDL_Point pixels) {
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (const char c : svg) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    }
    const SDL_version* image = IMG_Linked_Version();
    char key[128];
    std::snprintf(key, sizeof key, "picture %016llx %zu %dx%d SDL_image %d.%d.%d",
                  static_cast<unsigned long long>(hash), svg.size(), pixels.x, pixels.y,
                  image->major, image->minor, image->patch);
    return key;
}

// A picture in the cache: its width, height, whether it is opaque and where it shows (x, y, w,
// h of its visible part and of its opaque core, which cost a scan of every pixel), then its
// rows.
struct StoredHead {
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
    std::uint32_t Opaque = 0;
    std::uint32_t Reserved = 0;
    std::int32_t Visible[4] = {};
    std::int32_t Core[4] = {};
};

void StoreRect(const SDL_Rect& rect, std::int32_t (&into)[4]) {
    into[0] = rect.x;
    into[1] = rect.y;
    into[2] = rect.w;
    into[3] = rect.h;
}

// Nothing outside the picture: anything else is not of this code's making.
std::optional<SDL_Rect> StoredRect(const std::int32_t (&from)[4], SDL_Point pixels) {
    const SDL_Rect rect{from[0], from[1], from[2], from[3]};
    const bool inside = rect.x >= 0 && rect.y >= 0 && rect.w >= 0 && rect.h >= 0 &&
                        rect.x + rect.w <= pixels.x && rect.y + rect.h <= pixels.y;
    return inside ? std::optional(rect) : std::nullopt;
}

}  // namespace

// A picture made off the renderer's thread, with where it shows (a scan of every pixel when it
// is drawn, which is the thread's work too, kept in the cache with it), or why it could not be
// made.
struct SpriteTextures::Raster {
    // The pixels of a picture read from the cache, which Surface shows.
    std::unique_ptr<std::uint8_t[]> Stored;
    SdlHandle<SDL_Surface> Surface;
    bool Opaque = false;
    Shape Outline;
    std::string Error;

    static Raster Failed(std::string why) { return {{}, nullptr, false, {}, std::move(why)}; }
};

// One picture to make: found in the cache, or drawn band by band and then finished by the
// thread that drew its last band. Runs on any thread: it touches no renderer.
struct SpriteTextures::Job {
    Key Name;
    SDL_Point Pixels{1, 1};
    std::filesystem::path File;
    std::string CacheKey;
    std::unique_ptr<SvgBands> Bands;
    std::atomic<int> BandsLeft{0};
    Raster Made;
    std::string CacheFailure;

    // From the cache, or else ready to be drawn.
    void Look(const engine::FileCache& cache) {
        auto svg = TextOf(File);
        if (!svg) {
            Made = Raster::Failed("cannot read the file");
            return;
        }
        CacheKey = CacheKeyOf(*svg, Pixels);
        if (Restore(cache)) {
            return;
        }
        Bands = std::make_unique<SvgBands>(std::move(*svg), Pixels, BandsFor(Pixels));
        BandsLeft = Bands->Count();
    }

    void Draw(int band, engine::FileCache& cache) {
        Bands->Draw(band);
        if (--BandsLeft == 0) {
            Finish(cache);
        }
    }

    // Head and rows, copied into one piece only when the surface's rows have gaps between them.
    void Store(engine::FileCache& cache) {
        const SDL_Surface& surface = *Made.Surface;
        StoredHead head{static_cast<std::uint32_t>(surface.w),
                        static_cast<std::uint32_t>(surface.h), Made.Opaque ? 1u : 0u};
        StoreRect(Made.Outline.Visible, head.Visible);
        StoreRect(Made.Outline.Core, head.Core);
        const std::size_t row = static_cast<std::size_t>(surface.w) * 4;
        std::vector<std::uint8_t> rows;
        if (static_cast<std::size_t>(surface.pitch) != row) {
            rows.resize(row * static_cast<std::size_t>(surface.h));
            for (int y = 0; y < surface.h; ++y) {
                std::memcpy(rows.data() + row * static_cast<std::size_t>(y),
                            static_cast<const Uint8*>(surface.pixels) + y * surface.pitch, row);
            }
        }
        const auto* pixels =
            rows.empty() ? static_cast<const std::uint8_t*>(surface.pixels) : rows.data();
        CacheFailure = cache.Write(
            CacheKey, {std::span(reinterpret_cast<const std::uint8_t*>(&head), sizeof head),
                       std::span(pixels, row * static_cast<std::size_t>(surface.h))});
    }

    // Read into memory of its own that the surface then shows: no copy, and no clearing of
    // megabytes about to be overwritten.
    bool Restore(const engine::FileCache& cache) {
        const std::size_t row = static_cast<std::size_t>(Pixels.x) * 4;
        const std::size_t size = sizeof(StoredHead) + row * static_cast<std::size_t>(Pixels.y);
        const bool found = cache.ReadInto(CacheKey, [&](std::uint64_t stored) {
            Made.Stored.reset(stored == size ? new std::uint8_t[size] : nullptr);
            return std::span(Made.Stored.get(), Made.Stored ? size : 0);
        });
        StoredHead head;
        if (!found || !Made.Stored) {
            Made.Stored.reset();
            return false;
        }
        std::memcpy(&head, Made.Stored.get(), sizeof head);
        const auto visible = StoredRect(head.Visible, Pixels);
        const auto core = StoredRect(head.Core, Pixels);
        if (head.Width != static_cast<std::uint32_t>(Pixels.x) ||
            head.Height != static_cast<std::uint32_t>(Pixels.y) || !visible || !core) {
            Made.Stored.reset();
            return false;
        }
        Made.Surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(
            Made.Stored.get() + sizeof head, Pixels.x, Pixels.y, 32, static_cast<int>(row),
            SDL_PIXELFORMAT_ARGB8888));
        Made.Opaque = head.Opaque != 0;
        Made.Outline = {*visible, *core};
        return Made.Surface != nullptr;
    }

    // SDL_image fits the SVG into the asked size keeping its aspect; a picture that falls short
    // of (or rounds past) the asked size is stretched to it once here, so that drawing never
    // scales.
    void Finish(engine::FileCache& cache) {
        SdlHandle<SDL_Surface> fitted = Bands->Take();
        if (!fitted) {
            Made = Raster::Failed(Bands->Error());
            return;
        }
        if (fitted->w != Pixels.x || fitted->h != Pixels.y) {
            SdlHandle<SDL_Surface> exact(
                SDL_CreateRGBSurfaceWithFormat(0, Pixels.x, Pixels.y, 32, fitted->format->format));
            if (!exact || SDL_SoftStretchLinear(fitted.get(), nullptr, exact.get(), nullptr) != 0) {
                Made = Raster::Failed(SDL_GetError());
                return;
            }
            fitted = std::move(exact);
        }
        Made.Opaque = EveryPixelOpaque(*fitted);
        Made.Outline = ShapeIn(*fitted, Made.Opaque);
        Made.Surface = std::move(fitted);
        Store(cache);
    }
};

SpriteTextures::SpriteTextures(SDL_Renderer& renderer, std::filesystem::path artDirectory)
    : _renderer(renderer), _artDirectory(std::move(artDirectory)) {
}

SpriteTextures::~SpriteTextures() = default;

// The pictures are looked for in the cache side by side, then those not found are drawn band
// by band, the bands of the biggest first.
std::vector<std::unique_ptr<SpriteTextures::Job>> SpriteTextures::Made(
    const std::vector<Wanted>& wanted, engine::World& world) {
    std::vector<std::unique_ptr<Job>> jobs;
    for (const Wanted& texture : wanted) {
        const Key key{texture.Sprite->Name, texture.Pixels.x, texture.Pixels.y};
        if (Has(texture) || std::any_of(jobs.begin(), jobs.end(),
                                        [&](const auto& job) { return job->Name == key; })) {
            continue;
        }
        auto& job = *jobs.emplace_back(std::make_unique<Job>());
        job.Name = key;
        job.Pixels = texture.Pixels;
        job.File = FileOf(key);
    }
    if (jobs.empty()) {
        return jobs;
    }
    engine::FileCache& cache = CacheOf(world);
    engine::RunSideBySide(jobs.size(), [&](std::size_t index) { jobs[index]->Look(cache); });

    std::vector<std::pair<Job*, int>> bands;
    for (const auto& job : jobs) {
        for (int band = 0; job->Bands && band < job->Bands->Count(); ++band) {
            bands.emplace_back(job.get(), band);
        }
    }
    const auto area = [](const std::pair<Job*, int>& band) {
        return band.first->Pixels.x * band.first->Pixels.y / band.first->Bands->Count();
    };
    std::stable_sort(bands.begin(), bands.end(),
                     [&](const auto& a, const auto& b) { return area(a) > area(b); });
    engine::RunSideBySide(bands.size(), [&](std::size_t index) {
        bands[index].first->Draw(bands[index].second, cache);
    });
    return jobs;
}

void SpriteTextures::Prepare(const std::vector<Wanted>& wanted, engine::World& world) {
    const auto jobs = Made(wanted, world);
    for (const auto& job : jobs) {
        Add(job->Name, std::move(job->Made), world);
    }
    ReportCacheFailure(jobs, world);
}

void SpriteTextures::PrepareAhead(const Wanted& wanted, engine::World& world) {
    if (Known(wanted)) {
        return;
    }
    const auto jobs = Made({wanted}, world);
    for (const auto& job : jobs) {
        if (job->Made.Surface) {
            Add(job->Name, std::move(job->Made), world);
        } else {
            _failedAhead.insert(job->Name);
        }
    }
    ReportCacheFailure(jobs, world);
}

bool SpriteTextures::Known(const Wanted& wanted) const {
    return Has(wanted) ||
           _failedAhead.contains(Lookup{wanted.Sprite->Name, wanted.Pixels.x, wanted.Pixels.y});
}

void SpriteTextures::ReportCacheFailure(const std::vector<std::unique_ptr<Job>>& jobs,
                                        engine::World& world) {
    std::string cacheFailure;
    for (const auto& job : jobs) {
        cacheFailure += job->CacheFailure;
    }
    if (!cacheFailure.empty()) {
        world.Log(std::string(engine::FileCache::kCannotKeep) + cacheFailure);
    }
}

bool SpriteTextures::Has(const Wanted& wanted) const {
    const std::string& name = wanted.Sprite->Name;
    return _textures.contains(Lookup{name, wanted.Pixels.x, wanted.Pixels.y}) ||
           _missing.contains(name);
}

SDL_Texture* SpriteTextures::Find(const engine::Sprite& sprite, SDL_Point pixels,
                                  engine::World& world) {
    if (_missing.contains(sprite.Name)) {
        return nullptr;
    }
    const Lookup key{sprite.Name, pixels.x, pixels.y};
    auto found = _textures.find(key);
    if (found == _textures.end()) {
        Prepare({{&sprite, pixels}}, world);
        found = _textures.find(key);
    }
    return found == _textures.end() ? nullptr : found->second.get();
}

void SpriteTextures::Forget(const std::vector<Wanted>& textures) {
    for (const Wanted& texture : textures) {
        const auto found =
            _textures.find(Lookup{texture.Sprite->Name, texture.Pixels.x, texture.Pixels.y});
        if (found != _textures.end()) {
            _shapes.erase(found->second.get());
            _textures.erase(found);
        }
    }
}

void SpriteTextures::Clear() {
    _textures.clear();
    _shapes.clear();
}

engine::FileCache& SpriteTextures::CacheOf(const engine::World& world) {
    if (!_cache || _cacheFor != world.PersistentDataPath()) {
        _cacheFor = world.PersistentDataPath();
        _cache.emplace(_cacheFor);
    }
    return *_cache;
}

std::filesystem::path SpriteTextures::FileOf(const Key& key) const {
    return _artDirectory / (std::get<0>(key) + ".svg");
}

SpriteTextures::Shape SpriteTextures::ShapeOf(SDL_Texture* texture, SDL_Point pixels) const {
    const auto found = _shapes.find(texture);
    if (found != _shapes.end()) {
        return found->second;
    }
    return {{0, 0, pixels.x, pixels.y}, {0, 0, 0, 0}};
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
    _shapes.emplace(texture.get(), raster.Outline);
    _textures.emplace(key, std::move(texture));
}

}  // namespace platform::sdl
