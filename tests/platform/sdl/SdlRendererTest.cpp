/*
 * Renders small scenes with SdlRenderer, on an offscreen canvas or a window of SDL's dummy driver,
 * and compares pixels read back with colours worked out by hand. Every scene needs an object
 * tagged MainCamera with a Camera. The art is an SVG in a temporary directory, so a test can
 * change or delete the file between frames and see from the colours whether a kept texture or a
 * new one was drawn. Changes to the world show only after the next Render, so each check renders
 * first and reads after.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Slider.h"
#include "engine/SpriteRenderer.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/TestWorld.h"

namespace {

using sneaky::testing::TempDirectory;
using sneaky::testing::TestWorld;

constexpr engine::Vector2 kLogical{1280.0f, 720.0f};
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kYellow{1.0f, 1.0f, 0.0f, 1.0f};
// Expected wherever the logical area holds no object; the bars outside that area are black
// instead.
constexpr SDL_Color kBackground{46, 40, 58, 255};

// Left half red, right half blue.
constexpr const char* kHalvesSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
    R"(<rect x="0" y="0" width="50" height="100" fill="#ff0000"/>)"
    R"(<rect x="50" y="0" width="50" height="100" fill="#0000ff"/></svg>)";

// Eight steps a channel leave room for rounding in scaling and blending. Alpha is not compared.
bool Near(SDL_Color actual, SDL_Color expected) {
    const auto close = [](Uint8 a, Uint8 b) { return std::abs(int(a) - int(b)) <= 8; };
    return close(actual.r, expected.r) && close(actual.g, expected.g) &&
           close(actual.b, expected.b);
}

// Alpha is fixed at 255, which does no harm because Near ignores it.
SDL_Color Sdl(engine::Color color) {
    return {Uint8(color.r * 255), Uint8(color.g * 255), Uint8(color.b * 255), 255};
}

// to_string takes each Uint8 as a number, so red reads "255,0,0" in a failure message.
std::string Describe(SDL_Color color) {
    return std::to_string(color.r) + "," + std::to_string(color.g) + "," + std::to_string(color.b);
}

// A camera at the origin showing 10 units of height on 1280 x 720: 72 pixels a unit, world
// (0, 0) at pixel (640, 360), y up.
class SdlRendererDrawing : public ::testing::Test {
protected:
    // The font path names no file, so these scenes rely on shapes and sprites only. The art is
    // written after the renderer is built, which works as long as the renderer reads it no earlier
    // than the first Render.
    SdlRendererDrawing()
        : sdl(0),
          canvas(kLogical),
          renderer(canvas.Renderer(), kLogical, art.Path(), art.Path() / "no-font.ttf") {
        std::ofstream(art.Path() / "halves.svg") << kHalvesSvg;
        engine::GameObject& camera = world.CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();
    }

    // Images of equal order are drawn in the order they were added, so the order of calls to this
    // is part of a test.
    engine::Image& AddImage(engine::Vector3 at, engine::Color color, int order) {
        engine::GameObject& object = world.CreateObject("Image");
        object.GetTransform().SetPosition(at);
        auto& image = object.AddComponent<engine::Image>();
        image.Color = color;
        image.SortingOrder = order;
        return image;
    }

    // The name picks the art, "halves" being halves.svg in the art directory, and the size is in
    // world units: 2 x 2 covers 144 x 144 pixels whatever the SVG's own size. Each call makes a
    // sprite of its own, so changing one does not touch another.
    engine::SpriteRenderer& AddSprite(const std::string& name, engine::Vector2 size) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->Name = name;
        sprite->Size = size;
        auto& renderer = world.CreateObject(name).AddComponent<engine::SpriteRenderer>();
        renderer.Sprite = sprite;
        return renderer;
    }

    // Reads the canvas as the last Render left it, in canvas pixels with y downwards. ARGB8888
    // fixes where each channel sits in the value, and the 4 is the length in bytes of a one-pixel
    // row.
    SDL_Color Pixel(int x, int y) {
        Uint32 pixel = 0;
        const SDL_Rect one{x, y, 1, 1};
        SDL_RenderReadPixels(&canvas.Renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        return {Uint8(pixel >> 16), Uint8(pixel >> 8), Uint8(pixel), Uint8(pixel >> 24)};
    }

    // The order of these members matters: the renderer needs the directory, SDL and the canvas
    // before it and must be destroyed before them, and the world reference needs the test world.
    TempDirectory art;
    platform::sdl::SdlLibraries sdl;
    platform::sdl::OffscreenCanvas canvas;
    platform::sdl::SdlRenderer renderer;
    TestWorld test;
    engine::World& world = test.World();
};

TEST_F(SdlRendererDrawing, HigherSortingOrdersAndLaterObjectsAreDrawnOver) {
    // Blue is added first but has the higher order, so seeing blue shows that the order beats the
    // time of adding. Green and yellow share an order, so there the later one wins.
    AddImage({-3.0f, 0.0f, 0.0f}, kBlue, 95);
    AddImage({-3.0f, 0.0f, 0.0f}, kRed, 90);
    AddImage({3.0f, 0.0f, 0.0f}, kGreen, 95);
    AddImage({3.0f, 0.0f, 0.0f}, kYellow, 95);
    AddImage({2.0f, 3.0f, 0.0f}, kRed, 90);
    AddImage({-2.0f, -3.0f, 0.0f}, kRed, 90).SetEnabled(false);
    renderer.Render(world);

    EXPECT_TRUE(Near(Pixel(640 - 216, 360), Sdl(kBlue))) << Describe(Pixel(640 - 216, 360));
    EXPECT_TRUE(Near(Pixel(640 + 216, 360), Sdl(kYellow))) << Describe(Pixel(640 + 216, 360));
    // y grows upwards in the world and downwards on the screen.
    EXPECT_TRUE(Near(Pixel(640 + 144, 360 - 216), Sdl(kRed)));
    EXPECT_TRUE(Near(Pixel(640 - 144, 360 + 216), kBackground)) << "a disabled image is hidden";
}

TEST_F(SdlRendererDrawing, SpritesTurnMirrorAndSitOnTheirPivot) {
    struct Case {
        const char* Why;
        float Rotation;
        bool FlipX;
        engine::Vector2 Pivot;
        int X, Y;
        engine::Color Expected;
    };
    // An unturned sprite on a centre pivot covers x 568 to 712, so 36 pixels either side of 640 is
    // the middle of a half. With the pivot at its bottom left it covers x 640 to 784 and y 216 to
    // 360, and 640 + 108 falls in the blue half.
    const Case cases[] = {
        {"as drawn, left", 0.0f, false, {0.5f, 0.5f}, 640 - 36, 360, kRed},
        {"as drawn, right", 0.0f, false, {0.5f, 0.5f}, 640 + 36, 360, kBlue},
        {"mirrored", 0.0f, true, {0.5f, 0.5f}, 640 - 36, 360, kBlue},
        {"a quarter turn counter-clockwise puts the left at the bottom",
         90.0f,
         false,
         {0.5f, 0.5f},
         640,
         360 + 36,
         kRed},
        {"a bottom-left pivot puts the sprite up and right",
         0.0f,
         false,
         {0.0f, 0.0f},
         640 + 108,
         360 - 36,
         kBlue},
        // Pivot 9.4 units right: the sprite spans -36.8 to 107.2 on the screen.
        {"partly off the left edge, the part left shows", 0.0f, false, {4.7f, 0.5f}, 20, 360, kRed},
        {"partly off the left edge, its right half", 0.0f, false, {4.7f, 0.5f}, 60, 360, kBlue},
    };
    for (const Case& c : cases) {
        engine::SpriteRenderer& sprite = AddSprite("halves", {2.0f, 2.0f});
        // The pivot belongs to the shared sprite rather than to the component, so a changed copy
        // is put in its place.
        auto shape = std::make_shared<engine::Sprite>(*sprite.Sprite);
        shape->Pivot = c.Pivot;
        sprite.Sprite = shape;
        sprite.FlipX = c.FlipX;
        sprite.GetTransform().SetRotation(c.Rotation);
        renderer.Render(world);
        EXPECT_TRUE(Near(Pixel(c.X, c.Y), Sdl(c.Expected)))
            << c.Why << ": " << Describe(Pixel(c.X, c.Y));
        // The old sprite has to be gone before the next case, or its colours could show where the
        // next one should be read. The step lets the world finish the removal.
        world.Destroy(sprite.GetGameObject());
        test.Step();
    }
}

// A target taller than the logical area's shape shows it between black bars, with and without
// a picture of static sprites behind the scene.
TEST(SdlRendererLetterbox, TheBarsAreBlackAndTheAreaBetweenThemIsDrawn) {
    const platform::sdl::SdlLibraries sdl(0);
    const TempDirectory art;
    std::ofstream(art.Path() / "halves.svg") << kHalvesSvg;
    // The area keeps its 720 rows in the middle of 900, leaving bars of 90: rows 40 and 860 lie in
    // the bars, 100 and 800 just inside the area.
    platform::sdl::OffscreenCanvas tall({1280.0f, 900.0f});
    platform::sdl::SdlRenderer renderer(tall.Renderer(), kLogical, art.Path(),
                                        art.Path() / "no-font.ttf");
    TestWorld test;
    engine::GameObject& camera = test.World().CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    const auto pixel = [&](int x, int y) {
        Uint32 value = 0;
        const SDL_Rect one{x, y, 1, 1};
        SDL_RenderReadPixels(&tall.Renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &value, 4);
        return SDL_Color{Uint8(value >> 16), Uint8(value >> 8), Uint8(value), 255};
    };
    const SDL_Color black{0, 0, 0, 255};
    // The wall stays in the world once added, so the pass without static sprites has to come
    // first.
    for (const bool withStatic : {false, true}) {
        if (withStatic) {
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->Name = "halves";
            sprite->Size = {2.0f, 2.0f};
            auto& wall = test.World().CreateObject("Wall").AddComponent<engine::SpriteRenderer>();
            wall.Sprite = sprite;
            wall.Static = true;
        }
        // White everywhere first means that black bars can come only from the renderer painting
        // them.
        SDL_SetRenderDrawColor(&tall.Renderer(), 255, 255, 255, 255);
        SDL_RenderClear(&tall.Renderer());
        renderer.Render(test.World());
        EXPECT_TRUE(Near(pixel(640, 40), black)) << withStatic;
        EXPECT_TRUE(Near(pixel(640, 860), black)) << withStatic;
        EXPECT_TRUE(Near(pixel(100, 100), kBackground)) << withStatic;
        EXPECT_TRUE(Near(pixel(100, 800), kBackground)) << withStatic;
    }
    // The middle of the scene is at row 450 here, half of 900, and the wall's left half is red.
    EXPECT_TRUE(Near(pixel(640 - 36, 450), Sdl(kRed)));
}

// Through a window on SDL's dummy video driver made smaller, from 1280 x 720 to 960 x 540: the
// frames just after draw the art made for the old size, scaled (remaking it at every step of a
// resize would stall each one); once the size has held, the art is made again for the new size.
// The art file changes after the first frame, so what is drawn shows which was used.
TEST(SdlRendererResize, TheOldArtIsDrawnScaledUntilTheSizeHoldsThenMadeAgain) {
    // The driver is chosen when SDL's video starts, so the hint must come first; the block ends
    // the window and SDL before it is reset.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    {
        const platform::sdl::SdlLibraries sdl(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        const platform::sdl::SdlWindow window("test", kLogical, false);
        const TempDirectory art;
        std::ofstream(art.Path() / "halves.svg") << kHalvesSvg;
        platform::sdl::SdlRenderer renderer(window.Renderer(), kLogical, art.Path(),
                                            art.Path() / "no-font.ttf");
        TestWorld test;
        engine::GameObject& camera = test.World().CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->Name = "halves";
        sprite->Size = {2.0f, 2.0f};
        // One sprite is static and one is not, with the same art, so both ways of drawing have to
        // go through the change of size. The wall at -4 units is centred on logical x 640 - 288 =
        // 352.
        for (const bool wall : {true, false}) {
            auto& drawn =
                test.World().CreateObject("Halves").AddComponent<engine::SpriteRenderer>();
            drawn.Sprite = sprite;
            drawn.Static = wall;
            drawn.GetTransform().SetPosition({wall ? -4.0f : 0.0f, 0.0f, 0.0f});
        }
        const auto pixel = [&](int x, int y) {
            Uint32 value = 0;
            const SDL_Rect one{x, y, 1, 1};
            SDL_RenderReadPixels(&window.Renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &value, 4);
            return SDL_Color{Uint8(value >> 16), Uint8(value >> 8), Uint8(value), 255};
        };
        // This frame makes the art from the red and blue file. It has to come before the file is
        // replaced, or there would be no old art to tell from the new.
        renderer.Render(test.World());
        std::ofstream(art.Path() / "halves.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
            << R"(<rect x="0" y="0" width="100" height="100" fill="#00ff00"/></svg>)";
        // 960 / 1280 = 0.75, so every output position is three quarters of the logical one.
        SDL_SetWindowSize(SDL_RenderGetWindow(&window.Renderer()), 960, 540);

        // The sprite spans logical x 568 to 712, output 426 to 534; the wall 280 to 424, output
        // 210 to 318; both from output y 216 to 324.
        struct Spot {
            // The colour expected at one output x on row 270, while the old art is in use and
            // after it has been made again.
            int X;
            SDL_Color Before;
            SDL_Color After;
        };
        // Four spots lie 4 pixels inside an edge of a sprite and two lie 6 pixels outside, so art
        // drawn at the wrong size or place would be noticed as well as the wrong colours.
        const std::vector<Spot> spots{
            {430, Sdl(kRed), Sdl(kGreen)},   {530, Sdl(kBlue), Sdl(kGreen)},
            {214, Sdl(kRed), Sdl(kGreen)},   {314, Sdl(kBlue), Sdl(kGreen)},
            {420, kBackground, kBackground}, {540, kBackground, kBackground}};
        for (int frame = 0; frame <= 12; ++frame) {
            renderer.Render(test.World());
            for (const Spot& spot : spots) {
                // Frames 0 to 10 must still show red and blue; 11 and 12 must show green, the
                // second of them proving that the new art stays.
                const SDL_Color expected = frame < 11 ? spot.Before : spot.After;
                EXPECT_TRUE(Near(pixel(spot.X, 270), expected))
                    << "frame " << frame << " at " << spot.X << ": "
                    << Describe(pixel(spot.X, 270));
            }
        }
        // Rows 220 and 212 lie either side of the top edge at 216, so the remade art has the right
        // height too.
        EXPECT_TRUE(Near(pixel(430, 220), Sdl(kGreen)));
        EXPECT_TRUE(Near(pixel(430, 212), kBackground));
    }
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

// The background and the static sprites behind everything come from one picture made once; it
// must look as if they were drawn one by one, and follow them when they change after all.
TEST_F(SdlRendererDrawing, StaticSpritesLookAsDrawnAndFollowChanges) {
    // Samples the back sprite's left and right, a point near its top, bare background, and (740,
    // 380), which only the half-transparent front sprite covers.
    const auto drawn = [&] {
        renderer.Render(world);
        return std::vector<SDL_Color>{Pixel(640 - 36, 360), Pixel(640 + 36, 360),
                                      Pixel(640, 360 - 60), Pixel(640 + 200, 360),
                                      Pixel(640 + 100, 360 + 20)};
    };
    engine::SpriteRenderer& back = AddSprite("halves", {2.0f, 2.0f});
    engine::SpriteRenderer& front = AddSprite("halves", {1.0f, 1.0f});
    front.SortingOrder = 1;
    front.Color = {1.0f, 1.0f, 1.0f, 0.5f};
    front.GetTransform().SetPosition({1.2f, 0.0f, 0.0f});
    // Taken while neither sprite is static, this is the reference that the composed picture has to
    // match.
    const std::vector<SDL_Color> oneByOne = drawn();

    back.Static = front.Static = true;
    const std::vector<SDL_Color> composed = drawn();
    ASSERT_EQ(composed.size(), oneByOne.size());
    for (std::size_t i = 0; i < composed.size(); ++i) {
        EXPECT_TRUE(Near(composed[i], oneByOne[i]))
            << i << ": " << Describe(composed[i]) << " for " << Describe(oneByOne[i]);
    }

    // Moving a sprite that is marked static must have the kept picture made again, both where it
    // was and where it now is.
    front.GetTransform().SetPosition({-5.0f, 0.0f, 0.0f});
    // Called for its Render only; the pixels are read directly below.
    drawn();
    EXPECT_TRUE(Near(Pixel(640 + 100, 360 + 20), kBackground)) << "moved away";
    // Half blue over the background: (46 + 0) / 2 = 23, (40 + 0) / 2 = 20 and (58 + 255) / 2 =
    // 156.
    const SDL_Color halfBlue{23, 20, 156, 255};
    EXPECT_TRUE(Near(Pixel(640 - 360 + 18, 360), halfBlue))
        << "moved here, half over the background: " << Describe(Pixel(640 - 360 + 18, 360));
}

TEST_F(SdlRendererDrawing, MissingArtIsAPlaceholderOfTheSpritesSizeLoggedOncePerName) {
    AddSprite("nowhere", {2.0f, 2.0f});
    renderer.Render(world);
    // The second frame meets the same missing art, and would add a second report if failures were
    // not remembered.
    renderer.Render(world);

    const SDL_Color inside = Pixel(640 + 30, 360 - 30);
    // The placeholder has two colours, magenta and black, and either may fall on this point.
    EXPECT_TRUE(Near(inside, {255, 0, 255, 255}) || Near(inside, {0, 0, 0, 255}))
        << Describe(inside);
    // The sprite ends at x 712, so 720 is already outside.
    EXPECT_TRUE(Near(Pixel(640 + 80, 360), kBackground)) << "the placeholder has the sprite's size";
    int reports = 0;
    for (const std::string& text : test.Log().Texts()) {
        reports += text.find("nowhere") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(reports, 1);
}

// A hidden sprite's texture is made on a frame that makes none for what it shows, so the frame
// that shows it reads no file; hidden art that cannot be made is reported only when it shows.
TEST_F(SdlRendererDrawing, HiddenSpritesAreMadeAheadAndTheirMissingArtReportedWhenShown) {
    engine::SpriteRenderer& lost = AddSprite("nowhere", {2.0f, 2.0f});
    // Placed well to the left, so that its placeholder cannot cover the other sprite once both are
    // shown.
    lost.GetTransform().SetPosition({-5.0f, 0.0f, 0.0f});
    engine::SpriteRenderer& hidden = AddSprite("halves", {2.0f, 2.0f});
    for (engine::SpriteRenderer* sprite : {&lost, &hidden}) {
        sprite->GetGameObject().SetActive(false);
    }
    renderer.Render(world);
    renderer.Render(world);
    // From here the file cannot be read any more, so the red and blue further down can come only
    // from a texture made while the sprite was hidden.
    std::filesystem::remove(art.Path() / "halves.svg");
    const auto reports = [&] {
        int count = 0;
        for (const std::string& text : test.Log().Texts()) {
            count += text.find("nowhere") != std::string::npos ? 1 : 0;
        }
        return count;
    };
    // The missing art may already have been looked for, but nothing has shown it yet, so the log
    // must be silent about it.
    EXPECT_EQ(reports(), 0);

    for (engine::SpriteRenderer* sprite : {&lost, &hidden}) {
        sprite->GetGameObject().SetActive(true);
    }
    renderer.Render(world);
    EXPECT_TRUE(Near(Pixel(640 - 36, 360), Sdl(kRed))) << Describe(Pixel(640 - 36, 360));
    EXPECT_TRUE(Near(Pixel(640 + 36, 360), Sdl(kBlue))) << Describe(Pixel(640 + 36, 360));
    EXPECT_EQ(reports(), 1);
}

// The bar is 288 x 72 pixels around (640, 576). At 0.5 the fill ends at x 640, so 568 is fill and
// 712 is background colour.
TEST_F(SdlRendererDrawing, ASliderFillsItsShareFromTheLeft) {
    engine::GameObject& object = world.CreateObject("Meter");
    object.GetTransform().SetPosition({0.0f, -3.0f, 0.0f});
    auto& slider = object.AddComponent<engine::Slider>();
    slider.Size = {4.0f, 1.0f};
    slider.FillColor = kRed;
    slider.BackgroundColor = kBlue;
    slider.SetValue(0.5f);
    renderer.Render(world);

    EXPECT_TRUE(Near(Pixel(640 - 72, 360 + 216), Sdl(kRed)));
    EXPECT_TRUE(Near(Pixel(640 + 72, 360 + 216), Sdl(kBlue)));
    // One pixel in from the corner of the bar's rectangle, at (497, 541), which the rounded end
    // leaves bare.
    EXPECT_TRUE(Near(Pixel(640 - 143, 360 + 216 - 35), kBackground)) << "the corners are round";
}

// A meter's bar is a pill: every pixel well inside its outline is drawn, none well outside.
TEST_F(SdlRendererDrawing, AMetersBarIsAWholePill) {
    engine::GameObject& object = world.CreateObject("Meter");
    object.GetTransform().SetPosition({0.0f, -3.0f, 0.0f});
    auto& slider = object.AddComponent<engine::Slider>();
    slider.Size = {4.0f, 1.0f};
    // Fill and background share a colour, so the whole bar can be tested as one shape and a gap
    // where they meet would count as wrong.
    slider.FillColor = kBlue;
    slider.BackgroundColor = kBlue;
    slider.SetValue(0.5f);
    renderer.Render(world);

    // 288 x 72 pixels from (496, 540): its ends are of radius 36 round (532, 576) and (748, 576).
    const SDL_Rect around{490, 534, 300, 84};
    std::vector<Uint32> pixels(static_cast<std::size_t>(around.w * around.h));
    SDL_RenderReadPixels(&canvas.Renderer(), &around, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                         around.w * 4);
    int wrong = 0;
    for (int y = 0; y < around.h; ++y) {
        for (int x = 0; x < around.w; ++x) {
            // Half a pixel is added because distances are measured from the pixel's centre.
            const float centreX = static_cast<float>(around.x + x) + 0.5f;
            const float centreY = static_cast<float>(around.y + y) + 0.5f;
            // Distance to the line between the centres of the two ends. Clamping x makes it purely
            // vertical between 532 and 748 and the distance to an end's centre beyond them. The
            // pixel at (496, 540) is hypot(35.5, 35.5), about 50, away and so must be background.
            const float distance =
                std::hypot(centreX - std::clamp(centreX, 532.0f, 748.0f), centreY - 576.0f);
            const Uint32 pixel = pixels[static_cast<std::size_t>(y * around.w + x)];
            const SDL_Color color{Uint8(pixel >> 16), Uint8(pixel >> 8), Uint8(pixel), 255};
            // The edge is at 36; pixels from 34.5 to 37.5 are not judged, since smoothing may mix
            // the two colours there.
            wrong += (distance < 34.5f && !Near(color, Sdl(kBlue))) ||
                             (distance > 37.5f && !Near(color, kBackground))
                         ? 1
                         : 0;
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
