#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlOverlay.h"
#include "platform/sdl/SdlRenderer.h"
#include "tests/engine/CanvasFixture.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/TestWorld.h"

namespace {

constexpr engine::Vector2 kLogical{1280.0f, 720.0f};
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
// Two changes with the label drawn between them, unchanged; the label's screen pixels.
constexpr const char* kTwoApart = "a world object hides as a meter's value changes";
constexpr SDL_Rect kLabelPixels{400, 160, 300, 60};

// Something drawn over the frame that the world knows nothing of, as the ads are.
class FlagOverlay final : public platform::sdl::SdlOverlay {
public:
    void Draw(platform::sdl::DrawList&, engine::World&) override { ++Calls; }
    int Calls = 0;
};

// A scene of every kind of drawn thing, a world image at (0, 0) among them, under a canvas with
// an image, a label, a meter and a closed panel with words and a see-through shade on it. The
// camera shows 10 units of height: 72 pixels a unit.
class StillFrame : public ::testing::Test {
protected:
    StillFrame()
        : sdl(0),
          offscreen(kLogical),
          renderer(offscreen.Renderer(), kLogical, art.Path(), SNEAKY_FONT_FILE) {
        auto& camera = world.CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();
        block = &world.CreateObject("Block").AddComponent<engine::Image>();
        block->Color = kRed;
        auto& canvasObject = world.CreateObject("Canvas");
        canvasObject.AddComponent<engine::Canvas>();
        panel = &Widget("Panel", {100, 500, 200, 100}, canvasObject).AddComponent<engine::Image>();
        panel->Color = kBlue;
        label = &Widget("Label", {400, 500, 300, 60}, canvasObject).AddComponent<engine::Text>();
        label->Value = "12";
        label->FontSize = 40.0f;
        meter = &Widget("Meter", {800, 500, 300, 30}, canvasObject).AddComponent<engine::Slider>();
        meter->SetValue(0.5f);
        closed = &Widget("Closed", {500, 200, 300, 80}, canvasObject);
        closed->AddComponent<engine::Image>().Color = kGreen;
        auto& words = Widget("Words", {0, 0, 300, 80}, *closed).AddComponent<engine::Text>();
        words.Value = "opens";
        words.FontSize = 40.0f;
        Widget("Shade", {0, 0, 300, 20}, *closed).AddComponent<engine::Image>().Color = {
            0.0f, 0.0f, 0.0f, 0.4f};
        closed->SetActive(false);
        renderer.AddOverlay(overlay);
    }

    engine::GameObject& Widget(const char* name, engine::Rect at, engine::GameObject& parent) {
        return sneaky::testing::PinnedWidget(world, name, at, parent);
    }

    // A settled screen that is one composed picture: a red cover and a label over it. Returns
    // its canvas, for widgets to open over it.
    engine::GameObject& ComposedScreen() {
        engine::GameObject& canvas = panel->GetTransform().Parent()->Owner();
        Widget("Cover", {0, 0, 1280, 720}, canvas).AddComponent<engine::Image>().Color = kRed;
        auto& under = Widget("Under", {100, 100, 300, 60}, canvas).AddComponent<engine::Text>();
        under.Value = "under";
        under.FontSize = 40.0f;
        Settle();
        return canvas;
    }

    // One frame: the world steps, then is drawn; true when the frame was drawn and presented.
    bool Frame() {
        test.Step();
        renderer.Render(world);
        return renderer.Present();
    }

    // How many frames were drawn before one was not.
    int Settle() {
        int drawn = 0;
        while (Frame() && drawn < 10) {
            ++drawn;
        }
        return drawn;
    }

    // Every kind of change to what is drawn, each by its name.
    std::vector<std::pair<std::string, std::function<void()>>> Changes() {
        return {
            {"a world object moves",
             [&] {
                 block->GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
             }},
            {"a world object turns", [&] { block->GetTransform().SetRotation(30.0f); }},
            {"a world colour", [&] { block->Color = kGreen; }},
            {"a world object hides", [&] { block->GetGameObject().SetActive(false); }},
            {"a world object shows", [&] { block->GetGameObject().SetActive(true); }},
            {"a widget's colour", [&] { panel->Color = kGreen; }},
            {"a see-through widget",
             [&] {
                 panel->Color = {0.0f, 1.0f, 0.0f, 0.5f};
             }},
            {"a widget hides", [&] { panel->GetGameObject().SetActive(false); }},
            {"a label's text", [&] { label->Value = "13"; }},
            {"a label's colour", [&] { label->Color = kRed; }},
            {"a meter's value", [&] { meter->SetValue(0.25f); }},
            {"the camera moves",
             [&] {
                 engine::Camera::Main(world)->GetTransform().SetPosition({0.5f, 0.0f, -10.0f});
             }},
            {kTwoApart,
             [&] {
                 block->GetGameObject().SetActive(false);
                 meter->SetValue(0.75f);
             }},
            {"a closed panel opens", [&] { closed->SetActive(true); }},
        };
    }

    // The whole output's pixels.
    std::vector<Uint32> Pixels() {
        std::vector<Uint32> pixels(static_cast<std::size_t>(kLogical.x * kLogical.y));
        SDL_RenderReadPixels(&offscreen.Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                             pixels.data(), static_cast<int>(kLogical.x) * 4);
        return pixels;
    }

    SDL_Color Pixel(int x, int y) {
        Uint32 pixel = 0;
        const SDL_Rect one{x, y, 1, 1};
        SDL_RenderReadPixels(&offscreen.Renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        return {Uint8(pixel >> 16), Uint8(pixel >> 8), Uint8(pixel), 255};
    }

    sneaky::testing::TempDirectory art;
    platform::sdl::SdlLibraries sdl;
    platform::sdl::OffscreenCanvas offscreen;
    platform::sdl::SdlRenderer renderer;
    sneaky::testing::TestWorld test;
    engine::World& world = test.World();
    FlagOverlay overlay;
    engine::Image* block = nullptr;
    engine::Image* panel = nullptr;
    engine::Text* label = nullptr;
    engine::Slider* meter = nullptr;
    engine::GameObject* closed = nullptr;
};

TEST_F(StillFrame, AFrameLikeTheLastIsNeitherDrawnNorPresented) {
    EXPECT_TRUE(Frame());
    EXPECT_FALSE(Frame());
    EXPECT_FALSE(Frame());
    EXPECT_EQ(overlay.Calls, 3) << "what would be drawn is still made every frame";
    renderer.RedrawNextFrame();
    EXPECT_TRUE(Frame()) << "the window lost its pixels";
    EXPECT_FALSE(Frame());
}

// Whatever changes, through whichever part of the world, the next frame shows it; unchanged
// again, the screen is still within two frames (widgets that stay are composed into one picture
// once they stopped changing, which draws the same pixels by other calls).
TEST_F(StillFrame, EveryKindOfChangeIsDrawnInTheNextFrame) {
    const auto changes = Changes();
    Settle();
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_TRUE(Frame()) << what;
        EXPECT_LE(Settle(), 2) << what << ", unchanged since";
    }
}

// A frame drawn again is the whole new frame: the block where it went, nothing where it was.
TEST_F(StillFrame, ADrawnFrameShowsTheChangeAndNothingOfTheFrameBefore) {
    Frame();
    const SDL_Color before = Pixel(640, 360);
    EXPECT_GT(before.r, 200);
    block->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    Frame();
    EXPECT_LT(Pixel(640, 360).r, 100) << "where the block was";
    EXPECT_GT(Pixel(640 + 216, 360).r, 200) << "where it is";
    Frame();
    EXPECT_GT(Pixel(640 + 216, 360).r, 200) << "a skipped frame keeps the picture";
}

// A frame drawn only where it differs from the one before is, pixel for pixel, the frame drawn
// whole, for every kind of change; a change of a small thing draws a small part, and what is
// drawn unchanged between two changes is not drawn again.
TEST_F(StillFrame, AFrameDrawnInPartsIsTheFrameDrawnWhole) {
    const auto changes = Changes();
    Settle();
    const long long screen = static_cast<long long>(kLogical.x * kLogical.y);
    for (const auto& [what, change] : changes) {
        change();
        test.Step();
        renderer.Render(world);
        long long drawn = 0;
        bool labelDrawn = false;
        for (const SDL_Rect& part : renderer.Unshown()) {
            drawn += static_cast<long long>(part.w) * part.h;
            labelDrawn = labelDrawn || SDL_HasIntersection(&part, &kLabelPixels);
        }
        const std::vector<Uint32> inParts = Pixels();
        renderer.Present();
        renderer.RedrawNextFrame();
        renderer.Render(world);
        EXPECT_TRUE(inParts == Pixels()) << what;
        if (what == "a label's text" || what == "a meter's value" || what == "a world colour") {
            EXPECT_LT(drawn * 4, screen) << what << ": drawn again nearly whole";
        }
        if (what == kTwoApart) {
            EXPECT_FALSE(labelDrawn) << what;
        }
        renderer.Present();
        Settle();
    }
}

}  // namespace

// Widgets that settle over a composed screen (a panel opening over the menu) are drawn into the
// picture over what it shows: the screen is, pixel for pixel, the one composed all at once.
TEST_F(StillFrame, WidgetsSettlingOverAComposedScreenLookAsComposedAllAtOnce) {
    engine::GameObject& canvas = ComposedScreen();
    Widget("Backdrop", {0, 0, 1280, 720}, canvas).AddComponent<engine::Image>().Color = {
        0.0f, 0.0f, 0.0f, 0.5f};
    Widget("Top", {200, 80, 400, 100}, canvas).AddComponent<engine::Image>().Color = kGreen;
    Settle();
    const std::vector<Uint32> extended = Pixels();

    platform::sdl::OffscreenCanvas other(kLogical);
    platform::sdl::SdlRenderer whole(other.Renderer(), kLogical, art.Path(), SNEAKY_FONT_FILE);
    whole.Render(world);
    whole.Render(world);
    std::vector<Uint32> composed(extended.size());
    SDL_RenderReadPixels(&other.Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, composed.data(),
                         static_cast<int>(kLogical.x) * 4);
    EXPECT_TRUE(extended == composed);
    const Uint32 backdropOverRed = extended[700 * static_cast<std::size_t>(kLogical.x) + 1000];
    EXPECT_EQ((backdropOverRed >> 16) & 0xFF, 127u) << "the backdrop over the cover";
}

// A box opening over a see-through backdrop and a composed screen (a panel's transition) leaves
// out what it hides under it, and only that, as it moves and once it has settled into the
// composed picture: each frame differs from the same frame without the box exactly in the box's
// pixels, all of them its colour, wherever it lands between pixels.
TEST_F(StillFrame, AnOpaqueBoxHidesOnlyItsOwnPixels) {
    engine::GameObject& canvas = ComposedScreen();
    auto& backdrop = Widget("Backdrop", {0, 0, 1280, 720}, canvas).AddComponent<engine::Image>();
    engine::GameObject& box = Widget("Box", {200.5f, 80.0f, 400.0f, 100.0f}, canvas);
    box.AddComponent<engine::Image>().Color = kGreen;
    for (int step = 0; step < 4; ++step) {
        for (const bool settled : {false, true}) {
            const auto show = [&] {
                if (settled) {
                    Settle();
                } else {
                    Frame();
                }
            };
            // Settling, the backdrop and the box change together, so they are composed together.
            const float alpha = 0.1f + 0.2f * static_cast<float>(step) + (settled ? 0.05f : 0.0f);
            backdrop.Color = {0.0f, 0.0f, 0.0f, alpha};
            box.GetComponent<engine::RectTransform>()->AnchoredPosition = {
                200.5f, 80.0f + 7.3f * static_cast<float>(step)};
            show();
            const std::vector<Uint32> withBox = Pixels();
            box.SetActive(false);
            show();
            const std::vector<Uint32> without = Pixels();
            box.SetActive(true);
            std::size_t differing = 0;
            std::size_t notGreen = 0;
            for (std::size_t i = 0; i < withBox.size(); ++i) {
                if (withBox[i] != without[i]) {
                    ++differing;
                    notGreen += (withBox[i] & 0xFFFFFF) != 0x00FF00 ? 1 : 0;
                }
            }
            EXPECT_EQ(differing, 400u * 100u) << "step " << step << (settled ? ", settled" : "");
            EXPECT_EQ(notGreen, 0u) << "step " << step << (settled ? ", settled" : "");
        }
    }
}
