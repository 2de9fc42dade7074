#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SvgBands.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/TestWorld.h"

namespace {

using sneaky::testing::TempDirectory;
using sneaky::testing::TestWorld;

constexpr engine::Vector2 kLogical{1280.0f, 720.0f};

const std::filesystem::path kShippedArt =
    std::filesystem::path(SNEAKY_CONTENT_DATA_DIR).parent_path() / "art";

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::filesystem::path> CacheFiles(const std::filesystem::path& data) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::exists(data / "Cache")) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data / "Cache")) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
    }
    return files;
}

// One frame of the shipped wall (big enough to be drawn in bands) with a desk and a cat over
// it, drawn by a new renderer with `data` as the data directory: all its pixels.
std::vector<Uint32> DrawnFrame(const std::filesystem::path& art, const std::filesystem::path& data,
                               std::vector<std::string>* log = nullptr) {
    platform::sdl::SdlLibraries sdl(0);
    platform::sdl::OffscreenCanvas canvas(kLogical);
    platform::sdl::SdlRenderer renderer(canvas.Renderer(), kLogical, art, art / "no-font.ttf");
    TestWorld test;
    engine::World& world = test.World();
    world.SetPersistentDataPath(data);
    engine::GameObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    const struct {
        const char* Name;
        engine::Vector2 Size;
        engine::Vector3 At;
    } sprites[] = {{"classroom_wall", {17.8f, 10.0f}, {0.0f, 0.0f, 0.0f}},
                   {"desk", {17.8f, 2.6f}, {0.0f, -3.7f, 0.0f}},
                   {"cat_idle", {2.6f, 2.6f}, {1.0f, -2.0f, 0.0f}}};
    int order = 0;
    for (const auto& placed : sprites) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->Name = placed.Name;
        sprite->Size = placed.Size;
        engine::GameObject& object = world.CreateObject(placed.Name);
        object.GetTransform().SetPosition(placed.At);
        auto& drawn = object.AddComponent<engine::SpriteRenderer>();
        drawn.Sprite = sprite;
        drawn.SortingOrder = order++;
    }
    renderer.Render(world);
    std::vector<Uint32> pixels(static_cast<std::size_t>(kLogical.x * kLogical.y));
    SDL_RenderReadPixels(&canvas.Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                         static_cast<int>(kLogical.x) * 4);
    if (log) {
        *log = test.Log().Texts();
    }
    return pixels;
}

// A frame from the cache is the frame made fresh; a damaged entry is made again, whole; a
// picture whose SVG changed is made from the new SVG, not taken from the cache; and a cache
// that cannot be written costs one log line and nothing else.
TEST(PlatformSdlSpriteCache, PicturesFromTheCacheAreTheOnesMadeFresh) {
    const TempDirectory data;
    const std::vector<Uint32> fresh = DrawnFrame(kShippedArt, {});
    std::vector<std::string> log;
    EXPECT_EQ(DrawnFrame(kShippedArt, data.Path(), &log), fresh) << "cold";
    EXPECT_TRUE(log.empty());
    const auto files = CacheFiles(data.Path());
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(DrawnFrame(kShippedArt, data.Path(), &log), fresh) << "warm";
    EXPECT_TRUE(log.empty());

    std::vector<std::uintmax_t> sizes;
    for (const auto& file : files) {
        sizes.push_back(std::filesystem::file_size(file));
        std::filesystem::resize_file(file, sizes.back() - 7);
    }
    EXPECT_EQ(DrawnFrame(kShippedArt, data.Path()), fresh) << "damaged";
    for (std::size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(std::filesystem::file_size(files[i]), sizes[i]) << files[i];
    }

    const TempDirectory blocked;
    std::ofstream(blocked.Path() / "Cache") << "a file where the cache's folder would go";
    EXPECT_EQ(DrawnFrame(kShippedArt, blocked.Path(), &log), fresh) << "unwritable";
    EXPECT_EQ(log.size(), 1u);

    const TempDirectory art;
    for (const auto& entry : std::filesystem::directory_iterator(kShippedArt)) {
        std::filesystem::copy_file(entry.path(), art.Path() / entry.path().filename());
    }
    std::string wall = FileText(art.Path() / "classroom_wall.svg");
    const std::string paint = "fill=\"#fdf0d5\"";
    ASSERT_NE(wall.find(paint), std::string::npos);
    wall.replace(wall.find(paint), paint.size(), "fill=\"#102030\"");
    std::ofstream(art.Path() / "classroom_wall.svg", std::ios::trunc) << wall;
    const std::vector<Uint32> repainted = DrawnFrame(art.Path(), {});
    EXPECT_NE(repainted, fresh);
    EXPECT_EQ(DrawnFrame(art.Path(), data.Path()), repainted) << "changed SVG";
}

// Drawn in bands side by side, a picture is the one drawn whole but for rounding: few pixels
// off at all, and none by more than one of the five lines the rasteriser samples a row at
// (an edge that lies right on one may fall on either side of it). Sizes that SDL_image fits by
// width and by height.
TEST(PlatformSdlSvgBands, ABandedPictureIsThePictureDrawnWhole) {
    const platform::sdl::SdlLibraries sdl(0);
    const std::string wall = FileText(kShippedArt / "classroom_wall.svg");
    for (const SDL_Point pixels :
         {SDL_Point{1282, 720}, SDL_Point{1280, 720}, SDL_Point{640, 640}, SDL_Point{900, 300}}) {
        SCOPED_TRACE(std::to_string(pixels.x) + "x" + std::to_string(pixels.y));
        platform::sdl::SvgBands whole(wall, pixels, 1);
        platform::sdl::SvgBands banded(wall, pixels, 8);
        ASSERT_EQ(whole.Count(), 1);
        ASSERT_GT(banded.Count(), 1);
        ASSERT_TRUE(whole.Draw(0));
        for (int band = 0; band < banded.Count(); ++band) {
            ASSERT_TRUE(banded.Draw(band)) << banded.Error();
        }
        const auto a = whole.Take();
        const auto b = banded.Take();
        ASSERT_TRUE(a && b);
        ASSERT_EQ(a->w, b->w);
        ASSERT_EQ(a->h, b->h);
        int worst = 0;
        int off = 0;
        for (int y = 0; y < a->h; ++y) {
            const auto* rowA = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
            const auto* rowB = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
            for (int x = 0; x < a->w * 4; x += 4) {
                int most = 0;
                for (int c = 0; c < 4; ++c) {
                    most = std::max(most, std::abs(rowA[x + c] - rowB[x + c]));
                }
                worst = std::max(worst, most);
                off += most > 0 ? 1 : 0;
            }
        }
        EXPECT_LE(worst, 255 / 5 + 1);
        EXPECT_LE(off, a->w * a->h / 100);
    }
}

}  // namespace
