/*
 * Draws the test ads over a frame of one flat colour on an offscreen canvas and reads single
 * pixels back to see what covers what. The overlay holds the same ad service that the tests drive,
 * so loading, showing or advancing an ad changes what the next Draw paints. The points to sample
 * come from the service's own layout, which keeps the tests free of fixed button positions.
 */
#include "platform/sdl/SdlAdOverlay.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/ads/TestAdService.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlLibraries.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/TestWorld.h"

namespace {

using platform::ads::ScreenRect;

constexpr engine::Vector2 kLogical{1280.0f, 720.0f};
// The three colours differ by far more than the tolerance in Same, so a sampled pixel can match
// only one of them.
constexpr SDL_Color kGame{10, 200, 10, 255};
constexpr SDL_Color kCurtain{24, 26, 38, 255};
constexpr SDL_Color kButton{214, 120, 54, 255};

// A channel may be off by up to 8, so 200 accepts 192 to 208. Alpha is not compared.
bool Same(SDL_Color a, SDL_Color b) {
    const auto close = [](Uint8 x, Uint8 y) { return std::abs(int(x) - int(y)) <= 8; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

// The overlay over a frame painted in one colour; text is left out (no font), shapes are not.
class SdlAdOverlayDrawing : public ::testing::Test {
protected:
    // Members are built in the order they are declared, not in the order written here: the canvas
    // and the ad service must exist before the overlay that is given them, and are destroyed after
    // it.
    SdlAdOverlayDrawing()
        : sdl(0), canvas(kLogical), overlay(canvas.Renderer(), fonts.Path() / "none.ttf", ads) {
        platform::ads::TestAdSettings settings;
        // The rewarded test looks for the close button once the ad's time is over, so the ad has
        // to wait for the player instead of going away by itself.
        settings.PlayerCloses = true;
        ads.Settings() = settings;
        ads.Initialize("game", true, listener);
    }

    // Clearing first wipes the previous overlay; without it an ad or button drawn earlier would
    // still be there to read.
    void Draw() {
        SDL_SetRenderDrawColor(&canvas.Renderer(), kGame.r, kGame.g, kGame.b, 255);
        SDL_RenderClear(&canvas.Renderer());
        overlay.Draw(test.World());
    }

    // The coordinates are cut to whole pixels. ARGB8888 keeps red in bits 16 to 23, green in 8 to
    // 15 and blue in 0 to 7, whatever the canvas uses itself.
    SDL_Color Pixel(float x, float y) {
        Uint32 pixel = 0;
        const SDL_Rect one{static_cast<int>(x), static_cast<int>(y), 1, 1};
        SDL_RenderReadPixels(&canvas.Renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        return {Uint8(pixel >> 16), Uint8(pixel >> 8), Uint8(pixel), 255};
    }
    // A point inside `area` near its left end, clear of any label.
    SDL_Color NearLeftOf(const ScreenRect& area) {
        // Half the height serves as the inset both ways: an area 40 high is read 20 pixels in and
        // 20 down.
        return Pixel(area.X + area.Height * 0.5f, area.Y + area.Height * 0.5f);
    }

    // One object answers all three interfaces and ignores every call, because these tests judge
    // pixels only.
    struct : engine::AdsInitializationListener, engine::AdsLoadListener, engine::AdsShowListener {
        void OnInitializationComplete() override {}
        void OnInitializationFailed(engine::AdsInitializationError, const std::string&) override {}
        void OnAdLoaded(const std::string&) override {}
        void OnAdFailedToLoad(const std::string&, engine::AdsLoadError,
                              const std::string&) override {}
        void OnShowFailure(const std::string&, engine::AdsShowError, const std::string&) override {}
        void OnShowStart(const std::string&) override {}
        void OnShowClick(const std::string&) override {}
        void OnShowComplete(const std::string&, engine::AdsShowCompletionState) override {}
    } listener;
    sneaky::testing::TempDirectory fonts;
    sneaky::testing::TestWorld test;
    platform::sdl::SdlLibraries sdl;
    platform::sdl::OffscreenCanvas canvas;
    platform::ads::TestAdService ads;
    platform::sdl::SdlAdOverlay overlay;
};

TEST_F(SdlAdOverlayDrawing, TheBannerIsAStripAtItsPositionOverTheGame) {
    ads.LoadBanner("Banner_Android", {});
    ads.ShowBanner("Banner_Android", {});
    Draw();
    const ScreenRect banner = ads.Layout().Banner(engine::BannerPosition::BOTTOM_CENTER);
    EXPECT_EQ(banner.Y + banner.Height, kLogical.y);
    // One pixel inside the corner is the banner and two pixels left of it is still the game, which
    // pins the left edge.
    EXPECT_FALSE(Same(Pixel(banner.X + 1.0f, banner.Y + 1.0f), kGame));
    EXPECT_TRUE(Same(Pixel(banner.X - 2.0f, banner.Y + 1.0f), kGame));
    EXPECT_TRUE(Same(Pixel(640.0f, 360.0f), kGame));
}

TEST_F(SdlAdOverlayDrawing, ARewardedAdCoversTheGameWithItsSkipButtonThenItsCloseButton) {
    ads.Load("Rewarded_Android", listener);
    ads.Show("Rewarded_Android", listener);
    Draw();
    const platform::ads::TestAdLayout& layout = ads.Layout();
    EXPECT_TRUE(Same(Pixel(5.0f, 5.0f), kCurtain));
    EXPECT_TRUE(Same(NearLeftOf(layout.SkipButton()), kButton));
    EXPECT_TRUE(Same(NearLeftOf(layout.CloseButton()), kCurtain)) << "no closing yet";

    // Advancing by the full rewarded time swaps the buttons: the place of each one shows plain
    // curtain while the other is up.
    ads.AdvanceCovered(ads.Settings().RewardedSeconds);
    Draw();
    EXPECT_TRUE(Same(NearLeftOf(layout.SkipButton()), kCurtain));
    EXPECT_TRUE(Same(NearLeftOf(layout.CloseButton()), kButton));
}

}  // namespace
