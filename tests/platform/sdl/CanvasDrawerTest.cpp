/*
 * Renders small widget trees into an offscreen SDL target and compares single pixels read back
 * from it with the colours expected there. The fixture owns the world, the target and a renderer
 * bound to it. A test builds widgets in canvas units, steps the world, renders, and only then
 * samples. Moves, resizes and hiding get a world step before the next render, while several colour
 * changes go straight to a render, so the renderer has to read those from the live components.
 * Tests with labels make a second renderer with a real font on the same target.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/ScrollView.h"
#include "engine/Scrollbar.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlRenderer.h"
#include "tests/engine/CanvasFixture.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/TestWorld.h"

namespace {

// CanvasPixel's 720 and the full-screen panels of 1280 by 720 repeat these numbers, so they have
// to change together.
constexpr engine::Vector2 kLogical{1280.0f, 720.0f};
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kYellow{1.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// What a pixel shows where nothing was drawn: 46, 40, 58 in bytes.
constexpr engine::Color kBackground{46 / 255.0f, 40 / 255.0f, 58 / 255.0f, 1.0f};

// Compares in bytes with a tolerance of 8 per channel, which absorbs rounding in blending and in
// the float conversion: 0.5 becomes 127, so 119 to 135 pass. Alpha is not compared, so an expected
// colour's alpha has no effect.
bool Near(SDL_Color actual, engine::Color expected) {
    const auto close = [](Uint8 a, float b) { return std::abs(int(a) - int(b * 255)) <= 8; };
    return close(actual.r, expected.r) && close(actual.g, expected.g) &&
           close(actual.b, expected.b);
}

// A canvas without a camera: the widgets draw over the empty background, canvas y up.
class SdlCanvasDrawing : public ::testing::Test {
protected:
    SdlCanvasDrawing()
        : sdl(0),
          offscreen(kLogical),
          renderer(offscreen.Renderer(), kLogical, art.Path(), art.Path() / "no-font.ttf") {
        canvasObject.AddComponent<engine::Canvas>();
    }

    // The rectangle is x, y, width, height from the parent's lower left corner, not the canvas's:
    // {50, 50, 100, 50} inside a panel at (100, 100) covers x 150 to 250 and y 150 to 200. The
    // parent is dereferenced unchecked, so it must not be null.
    engine::GameObject& Widget(const char* name, engine::Rect at, engine::GameObject* parent) {
        return sneaky::testing::PinnedWidget(world, name, at, *parent);
    }

    // Returns the image rather than its object so that a test can recolour it later; callers that
    // nest widgets under it go through GetGameObject.
    engine::Image& Picture(const char* name, engine::Rect at, engine::Color color,
                           engine::GameObject* parent) {
        auto& image = Widget(name, at, parent).AddComponent<engine::Image>();
        image.Color = color;
        return image;
    }

    // Canvas point (x, y) is pixel (x, 720 - y).
    SDL_Color CanvasPixel(int x, int y) {
        Uint32 pixel = 0;
        // SDL counts rows downwards from the top, so canvas y 120 is row 600. Usable y runs from 1
        // to 720, as y 0 would give row 720, one past the last.
        const SDL_Rect one{x, 720 - y, 1, 1};
        SDL_RenderReadPixels(&offscreen.Renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        // ARGB8888 is a packed format with alpha in the top byte of the integer, so the shifts
        // hold on either byte order; each cast drops the higher bits.
        return {Uint8(pixel >> 16), Uint8(pixel >> 8), Uint8(pixel), Uint8(pixel >> 24)};
    }

    // Members are built in this order whatever the initializer list says, and the later ones use
    // the earlier: the renderer takes the target and the art path, the canvas object needs the
    // world. Destruction runs backwards, so the renderer goes before its target, and the target
    // before the SDL libraries.
    sneaky::testing::TempDirectory art;
    platform::sdl::SdlLibraries sdl;
    platform::sdl::OffscreenCanvas offscreen;
    platform::sdl::SdlRenderer renderer;
    sneaky::testing::TestWorld test;
    engine::World& world = test.World();
    engine::GameObject& canvasObject = world.CreateObject("Canvas");
};

TEST_F(SdlCanvasDrawing, WidgetsDrawInHierarchyOrderInTheirRectangles) {
    auto& panel = Picture("Panel", {100, 100, 400, 200}, kRed, &canvasObject).GetGameObject();
    auto& button = Widget("Button", {50, 50, 100, 50}, &panel).AddComponent<engine::Button>();
    button.Normal.Color = kBlue;
    button.Disabled.Color = kYellow;
    Picture("Hidden", {300, 150, 50, 50}, kGreen, &panel).GetGameObject().SetActive(false);
    test.Step();
    renderer.Render(world);
    // Inside the panel but left of the button, which starts at x 150.
    EXPECT_TRUE(Near(CanvasPixel(120, 120), kRed));
    EXPECT_TRUE(Near(CanvasPixel(200, 170), kBlue)) << "the child over its parent, placed in it";
    EXPECT_TRUE(Near(CanvasPixel(320, 170), kRed)) << "a hidden child is not drawn";
    EXPECT_TRUE(Near(CanvasPixel(90, 120), kBackground));

    // No world step follows, so the next render itself must notice the disabled state and the
    // newly added slider.
    button.Interactable = false;
    auto& meter =
        Widget("Meter", {600, 400, 400, 40}, &canvasObject).AddComponent<engine::Slider>();
    meter.FillColor = kGreen;
    meter.BackgroundColor = kBlue;
    // Half of a 400 wide slider at x 600 fills up to x 800, which puts the sample at 700 in the
    // fill and the one at 900 in the rest.
    meter.SetValue(0.5f);
    renderer.Render(world);
    EXPECT_TRUE(Near(CanvasPixel(200, 170), kYellow)) << "the disabled look";
    EXPECT_TRUE(Near(CanvasPixel(700, 420), kGreen)) << "a slider fills its rectangle";
    EXPECT_TRUE(Near(CanvasPixel(900, 420), kBlue));
}

// Rows past the viewport are cut off at its edge; the bar shows its handle at the top.
TEST_F(SdlCanvasDrawing, AScrollViewClipsItsContentAndDrawsItsBar) {
    auto& viewport = Widget("Viewport", {600, 100, 200, 100}, &canvasObject);
    viewport.AddComponent<engine::ScrollView>();
    // In canvas terms the row spans y 150 to 350 while the viewport ends at 200. The samples at
    // 190 and 210 are both within the row, and differ only by the clipping.
    Picture("Row", {0, 50, 200, 200}, kGreen, &viewport);
    auto& bar = Widget("Bar", {800, 100, 20, 100}, &canvasObject).AddComponent<engine::Scrollbar>();
    bar.TrackColor = kBlue;
    bar.HandleColor = kWhite;
    // The handle takes half of the 100 high track: y 150 to 200 when at the top, leaving 100 to
    // 150 to the track colour.
    bar.Size = 0.5f;
    test.Step();
    renderer.Render(world);
    EXPECT_TRUE(Near(CanvasPixel(700, 190), kGreen));
    EXPECT_TRUE(Near(CanvasPixel(700, 210), kBackground)) << "clipped above the viewport";
    EXPECT_TRUE(Near(CanvasPixel(810, 190), kWhite));
    EXPECT_TRUE(Near(CanvasPixel(810, 110), kBlue));
}

// A panel that hides the whole screen leaves the scene undrawn; one that lets any of it show
// does not, and the scene is back once the panel goes.
TEST_F(SdlCanvasDrawing, OnlyAnOpaquePanelOverTheWholeScreenHidesTheScene) {
    engine::GameObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    // This image has no canvas above it, so it belongs to the scene seen by the camera; it covers
    // the middle of the screen, where the panel's effect is sampled.
    engine::GameObject& square = world.CreateObject("Square");
    square.AddComponent<engine::Image>().Color = kGreen;
    square.GetTransform().SetLocalScale({2.0f, 2.0f});
    engine::Image& panel = Picture("Panel", {0, 0, 1280, 720}, kRed, &canvasObject);
    auto& button = Widget("Button", {100, 100, 100, 50}, &panel.GetGameObject())
                       .AddComponent<engine::Button>();
    button.Normal.Color = kBlue;
    test.Step();
    renderer.Render(world);
    EXPECT_TRUE(Near(CanvasPixel(640, 360), kRed));
    EXPECT_TRUE(Near(CanvasPixel(150, 120), kBlue)) << "what is over the panel is drawn";

    panel.Color.a = 0.5f;
    renderer.Render(world);
    // Half red over the green square gives equal red and green. Had the scene been skipped, the
    // panel would blend with the background instead, giving about 150, 20, 29, which is far
    // outside the tolerance.
    EXPECT_TRUE(Near(CanvasPixel(640, 360), {0.5f, 0.5f, 0.0f, 1.0f})) << "the scene shows through";

    panel.Color.a = 1.0f;
    // The lower left corner stays put, so the panel now ends at y 700 and leaves a strip of 20
    // rows uncovered at the top.
    panel.GetGameObject().GetComponent<engine::RectTransform>()->SizeDelta = {1280, 700};
    test.Step();
    renderer.Render(world);
    EXPECT_TRUE(Near(CanvasPixel(640, 710), kBackground)) << "above the panel";
    EXPECT_TRUE(Near(CanvasPixel(640, 360), kRed));

    panel.GetGameObject().SetActive(false);
    test.Step();
    renderer.Render(world);
    EXPECT_TRUE(Near(CanvasPixel(640, 360), kGreen));
}

// A see-through panel is blended over what is behind it, exactly in its rectangle (once where
// the tiles of its fill meet, too), and follows its colour and size when they change.
TEST_F(SdlCanvasDrawing, ASeeThroughPanelBlendsInItsRectangleAndFollowsChanges) {
    Picture("Under", {100, 100, 400, 200}, kRed, &canvasObject);
    engine::Image& glass = Picture("Glass", {200, 150, 400, 200}, {0, 0, 1, 0.5f}, &canvasObject);
    // Blending at alpha 0.5 is the plain average of the two colours, so this predicts the glass
    // only at that alpha. Red and blue give 127, 0, 127.
    const auto half = [](engine::Color a, engine::Color b) {
        return engine::Color{(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2, 1.0f};
    };
    struct Spot {
        int X;
        int Y;
        engine::Color Expected;
        const char* What;
    };
    // Uses EXPECT, so one wrong spot does not hide the others, and prints the bytes seen.
    const auto check = [&](const std::vector<Spot>& spots) {
        for (const Spot& spot : spots) {
            const SDL_Color seen = CanvasPixel(spot.X, spot.Y);
            EXPECT_TRUE(Near(seen, spot.Expected))
                << spot.What << " at " << spot.X << "," << spot.Y << ": " << int(seen.r) << ","
                << int(seen.g) << "," << int(seen.b);
        }
    };
    test.Step();
    renderer.Render(world);
    // The glass covers x 200 to 600 and y 150 to 350, the red x 100 to 500 and y 100 to 300. The
    // seam at x 456 is 256 pixels from the left edge. Blending twice there would give about 63, 0,
    // 191 instead of 127, 0, 127.
    check({{300, 200, half(kRed, kBlue), "over the red"},
           {550, 200, half(kBackground, kBlue), "over the background"},
           {199, 200, kRed, "left of its edge"},
           {200, 200, half(kRed, kBlue), "on its edge"},
           {300, 349, half(kBackground, kBlue), "its top row"},
           {550, 351, kBackground, "above it"},
           {610, 200, kBackground, "right of it"},
           {455, 200, half(kRed, kBlue), "left of where its fill's tiles meet"},
           {456, 200, half(kRed, kBlue), "right of where its fill's tiles meet"}});

    glass.GetGameObject().GetComponent<engine::RectTransform>()->SizeDelta = {600, 300};
    test.Step();
    renderer.Render(world);
    // The glass now reaches x 800 and y 450. Its fill is tiled from the top, so the horizontal
    // seam is 256 rows below 450, between y 195 and 194, still over the red.
    check({{790, 440, half(kBackground, kBlue), "grown"},
           {810, 200, kBackground, "right of it"},
           {300, 194, half(kRed, kBlue), "under where its fill's tiles meet"},
           {300, 195, half(kRed, kBlue), "over where its fill's tiles meet"}});

    glass.Color = {0, 1, 0, 0.5f};
    renderer.Render(world);
    check({{300, 200, half(kRed, kGreen), "green now"}});

    glass.Color.a = 0.0f;
    renderer.Render(world);
    check({{300, 200, kRed, "clear"}});
}

// Widgets that stay as they were are drawn from one picture made of them; each change to one of
// them, after frames without any, must show at once and stay shown.
TEST_F(SdlCanvasDrawing, WidgetsDrawnFromOnePictureFollowEveryChange) {
    // The fixture's renderer was given a font path in its temporary directory, where no font is
    // written, so text needs this one. Both draw to the same target, and this test renders through
    // this one alone.
    platform::sdl::SdlRenderer lettering(offscreen.Renderer(), kLogical, art.Path(),
                                         SNEAKY_FONT_FILE);
    // The opaque white panel lies behind everything else, so a spot that a widget has left must
    // turn white.
    auto& panel = Picture("Panel", {0, 0, 1280, 720}, kWhite, &canvasObject).GetGameObject();
    engine::Image& tile = Picture("Tile", {100, 100, 100, 100}, kRed, &panel);
    auto& button = Widget("Button", {300, 100, 100, 100}, &panel).AddComponent<engine::Button>();
    button.Normal.Color = kBlue;
    button.Disabled.Color = kYellow;
    auto& meter = Widget("Meter", {500, 100, 400, 40}, &panel).AddComponent<engine::Slider>();
    meter.FillColor = kGreen;
    meter.BackgroundColor = kBlue;
    meter.SetValue(0.2f);
    auto& label = Widget("Label", {100, 400, 400, 200}, &panel).AddComponent<engine::Text>();
    // U+2588 is the full block, a solid glyph, so a sample inside the text hits the label's colour
    // rather than a gap between strokes.
    label.Value = "\u2588\u2588";
    label.FontSize = 150.0f;
    label.Color = kRed;
    auto& bar = Widget("Bar", {1000, 100, 20, 400}, &panel).AddComponent<engine::Scrollbar>();
    bar.TrackColor = kBlue;
    bar.HandleColor = kRed;
    bar.Size = 0.25f;
    engine::Image& last = Picture("Last", {1100, 600, 100, 100}, kGreen, &panel);

    // One step of the scenario: Make alters a widget, and the pixel at X, Y must go from Before to
    // After.
    struct Change {
        const char* What;
        std::function<void()> Make;
        int X;
        int Y;
        engine::Color Before;
        engine::Color After;
    };
    // The steps build on one another and must stay in order: the tile is green before it moves
    // because the first step made it so, and the label is blue before its words change. The
    // slider's fill grows from x 580 to 820, passing the sample at 800. The scrollbar step picks
    // whichever end the bar is not at, bringing the 100 high handle down over y 120.
    const std::vector<Change> changes{
        {"an image's colour", [&] { tile.Color = kGreen; }, 150, 150, kRed, kGreen},
        {"an image moved away",
         [&] {
             tile.GetGameObject().GetComponent<engine::RectTransform>()->AnchoredPosition = {100,
                                                                                             250};
         },
         150, 150, kGreen, kWhite},
        {"a button's look", [&] { button.Interactable = false; }, 350, 150, kBlue, kYellow},
        {"a slider's value", [&] { meter.SetValue(0.8f); }, 800, 120, kBlue, kGreen},
        {"a label's colour", [&] { label.Color = kBlue; }, 300, 500, kRed, kBlue},
        {"a label's words", [&] { label.Value = "\u2588"; }, 230, 500, kBlue, kWhite},
        {"a scrollbar's value", [&] { bar.SetValue(bar.Value() > 0.5f ? 0.0f : 1.0f); }, 1010, 120,
         kBlue, kRed},
        {"a widget hidden", [&] { last.GetGameObject().SetActive(false); }, 1150, 650, kGreen,
         kWhite},
    };
    const auto frames = [&](int count) {
        for (int frame = 0; frame < count; ++frame) {
            test.Step();
            lettering.Render(world);
        }
    };
    // Unchanged frames first, so that the first change meets widgets that have already settled.
    frames(3);
    for (const Change& change : changes) {
        EXPECT_TRUE(Near(CanvasPixel(change.X, change.Y), change.Before)) << change.What;
        change.Make();
        frames(1);
        EXPECT_TRUE(Near(CanvasPixel(change.X, change.Y), change.After))
            << change.What << ", the frame after";
        // The frame right after a change and the later ones are checked apart, because a stale
        // picture could return once the widgets are still again.
        frames(3);
        EXPECT_TRUE(Near(CanvasPixel(change.X, change.Y), change.After))
            << change.What << ", frames later";
    }
}

// Labels are made in their colour; one whose colour or words change must not show the old ones.
TEST_F(SdlCanvasDrawing, ALabelFollowsItsColourAndWords) {
    platform::sdl::SdlRenderer lettering(offscreen.Renderer(), kLogical, art.Path(),
                                         SNEAKY_FONT_FILE);
    auto& label = Widget("Label", {100, 100, 600, 200}, &canvasObject).AddComponent<engine::Text>();
    label.Value = "\u2588\u2588";
    label.FontSize = 150.0f;
    label.Color = kRed;
    test.Step();
    lettering.Render(world);
    // Stops the test if no text was drawn, since the later comparisons would then mean nothing.
    ASSERT_TRUE(Near(CanvasPixel(400, 200), kRed)) << "inside the blocks";
    EXPECT_TRUE(Near(CanvasPixel(120, 200), kBackground)) << "beside them";

    label.Color = kBlue;
    lettering.Render(world);
    EXPECT_TRUE(Near(CanvasPixel(400, 200), kBlue));

    // The text is centred on x 400, so the single block still covers that point but no longer
    // reaches 330.
    label.Value = "\u2588";
    lettering.Render(world);
    EXPECT_TRUE(Near(CanvasPixel(400, 200), kBlue));
    EXPECT_TRUE(Near(CanvasPixel(330, 200), kBackground)) << "the second block is gone";

    label.Color = {0.0f, 1.0f, 0.0f, 0.5f};
    lettering.Render(world);
    const SDL_Color halfGreen = CanvasPixel(400, 200);
    // Half of 0, 255, 0 plus half of the background's 46, 40, 58 is 23, 147, 29.
    EXPECT_TRUE(Near(halfGreen, {23 / 255.0f, 147 / 255.0f, 29 / 255.0f, 1.0f}))
        << "half over the background: " << int(halfGreen.r) << "," << int(halfGreen.g) << ","
        << int(halfGreen.b);
}

// A name longer than its place ends in an ellipsis inside it instead of running past it.
TEST_F(SdlCanvasDrawing, ALabelCutWithAnEllipsisStaysInItsRectangle) {
    platform::sdl::SdlRenderer lettering(offscreen.Renderer(), kLogical, art.Path(),
                                         SNEAKY_FONT_FILE);
    auto& label = Widget("Label", {100, 400, 400, 200}, &canvasObject).AddComponent<engine::Text>();
    label.Value = "\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588";
    label.FontSize = 150.0f;
    label.Color = kRed;
    // Starting at the left edge makes all the overflow go right, past x 500, and keeps x 150
    // inside the first block both before and after the cut.
    label.Alignment = engine::TextAlignment::Left;
    test.Step();
    lettering.Render(world);
    EXPECT_TRUE(Near(CanvasPixel(600, 500), kRed)) << "uncut, it runs past its rectangle";

    label.CutWithEllipsis = true;
    lettering.Render(world);
    EXPECT_TRUE(Near(CanvasPixel(150, 500), kRed)) << "its start stays";
    EXPECT_TRUE(Near(CanvasPixel(600, 500), kBackground));
    // Just 20 pixels past the right edge, this catches a cut that comes slightly too late, which
    // the sample at 600 could miss.
    EXPECT_TRUE(Near(CanvasPixel(520, 500), kBackground));
}

}  // namespace
