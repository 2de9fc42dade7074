#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/SpriteRenderer.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlRenderer.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/TestWorld.h"

namespace {

constexpr engine::Vector2 kLogical{1280.0f, 720.0f};

// A 100 x 100 picture: a transparent margin of 20, then a half-transparent white ring of 10
// around an opaque blue core of 40.
constexpr const char* kRingSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
    R"(<rect x="20" y="20" width="60" height="60" fill="#ffffff" fill-opacity="0.5"/>)"
    R"(<rect x="30" y="30" width="40" height="40" fill="#0000ff"/></svg>)";

// A camera showing 10 units of height on 1280 x 720: 72 pixels a unit, world (0, 0) at pixel
// (640, 360). The sprite is 100 / 72 units wide, so it is drawn at 100 pixels, over red.
class SpriteShape : public ::testing::Test {
protected:
    SpriteShape()
        : sdl(0),
          canvas(kLogical),
          renderer(canvas.Renderer(), kLogical, art.Path(), art.Path() / "no-font.ttf") {
        std::ofstream(art.Path() / "ring.svg") << kRingSvg;
        auto& camera = world.CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();
        auto& ground = world.CreateObject("Ground");
        ground.GetTransform().SetLocalScale({4.0f, 4.0f});
        auto& back = ground.AddComponent<engine::Image>();
        back.Color = {1.0f, 0.0f, 0.0f, 1.0f};
        back.SortingOrder = -1;
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->Name = "ring";
        sprite->Size = {100.0f / 72.0f, 100.0f / 72.0f};
        ring = &world.CreateObject("Ring").AddComponent<engine::SpriteRenderer>();
        ring->Sprite = sprite;
        ring->SortingOrder = 1;
    }

    SDL_Color Pixel(int x, int y) {
        Uint32 pixel = 0;
        const SDL_Rect one{x, y, 1, 1};
        SDL_RenderReadPixels(&canvas.Renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        return {Uint8(pixel >> 16), Uint8(pixel >> 8), Uint8(pixel), 255};
    }

    sneaky::testing::TempDirectory art;
    platform::sdl::SdlLibraries sdl;
    platform::sdl::OffscreenCanvas canvas;
    platform::sdl::SdlRenderer renderer;
    sneaky::testing::TestWorld test;
    engine::World& world = test.World();
    engine::SpriteRenderer* ring = nullptr;
};

// Drawn in parts (the core unblended, the ring blended, the margin not at all), the picture is
// the one a blend of the whole sprite gives: red through the margin, pink on the ring, the core
// blue; and a see-through tint blends the core too.
TEST_F(SpriteShape, ACoreAndItsRingDrawAsTheWholeSpriteBlended) {
    renderer.Render(world);
    const SDL_Color margin = Pixel(640 - 40, 360);
    const SDL_Color ringPixel = Pixel(640 - 25, 360);
    const SDL_Color core = Pixel(640, 360);
    EXPECT_EQ(margin.r, 255);
    EXPECT_EQ(margin.b, 0);
    EXPECT_GT(ringPixel.r, 240) << "white half blended over red";
    EXPECT_NEAR(ringPixel.g, 127, 8);
    EXPECT_EQ(core.b, 255);
    EXPECT_EQ(core.r, 0);

    ring->Color = {1.0f, 1.0f, 1.0f, 0.5f};
    renderer.Render(world);
    const SDL_Color seeThrough = Pixel(640, 360);
    EXPECT_GT(seeThrough.r, 100) << "the red shows through a half-transparent core";
    EXPECT_GT(seeThrough.b, 100);
}

}  // namespace
