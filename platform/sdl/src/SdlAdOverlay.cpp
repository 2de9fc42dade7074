/*
 * Draws the test ad service's current ad over the game: a full-screen ad if one is showing,
 * otherwise the banner if there is one. The state and the layout are read anew from the service on
 * each Draw, so nothing about the ad is kept here. Draw sets the list that Fill, DrawButton and
 * Write draw into, so those work only within it. Text is made as textures at output resolution and
 * placed in logical units.
 */
#include "platform/sdl/SdlAdOverlay.h"

#include <algorithm>
#include <cmath>

#include "DrawList.h"
#include "RoundedBar.h"
#include "TextTextures.h"
#include "platform/ads/TestAdService.h"

namespace platform::sdl {

namespace {

constexpr SDL_Color kBannerPaper{250, 244, 228, 255};
constexpr SDL_Color kBannerInk{70, 52, 40, 255};
constexpr SDL_Color kBannerEdge{214, 120, 54, 255};
constexpr SDL_Color kCurtain{24, 26, 38, 255};
constexpr SDL_Color kTitle{255, 214, 102, 255};
constexpr SDL_Color kBody{236, 236, 244, 255};
constexpr SDL_Color kButton{214, 120, 54, 255};
constexpr SDL_Color kButtonInk{255, 255, 255, 255};

// Rounds up, so 4.2 shows as "5 s" and 0.1 still as "1 s": zero does not show while time is left.
std::string WholeSeconds(float seconds) {
    return std::to_string(static_cast<int>(std::ceil(seconds))) + " s";
}

engine::Vector2 Centre(const platform::ads::ScreenRect& area) {
    return {area.X + area.Width / 2.0f, area.Y + area.Height / 2.0f};
}

// Output pixels per logical pixel, so text is made sharp on a large window.
float OutputScale(SDL_Renderer& target) {
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetScale(&target, &scaleX, &scaleY);
    // The smaller axis decides, so scales of 2 and 1.5 give 1.5; below 1 the text is still made at
    // its logical size.
    return std::max(1.0f, std::min(scaleX, scaleY));
}

}  // namespace

SdlAdOverlay::SdlAdOverlay(SDL_Renderer& target, const std::filesystem::path& fontFile,
                           const platform::ads::TestAdService& ads)
    : _target(target),
      _ads(ads),
      _texts(std::make_unique<TextTextures>(target, fontFile)),
      _now(std::make_unique<DrawList>(target)) {
}

// Defined here, where TextTextures and DrawList are complete types, as deleting them requires.
SdlAdOverlay::~SdlAdOverlay() = default;

void SdlAdOverlay::Draw(engine::World& world) {
    // This list is never told to record here, so its calls draw at once; the other overload lets a
    // caller pass a list that is recording.
    Draw(*_now, world);
}

void SdlAdOverlay::Draw(DrawList& list, engine::World& world) {
    _drawing = &list;
    if (_ads.Showing()) {
        DrawFullScreen(world);
    } else if (_ads.ShownBanner()) {
        DrawBanner(_ads.Layout().Banner(_ads.CurrentBannerPosition()), *_ads.ShownBanner(), world);
    }
    // Reached on every path, also when no ad is up.
    _texts->EndFrame();
}

void SdlAdOverlay::DrawBanner(const platform::ads::ScreenRect& area, const std::string& adUnitId,
                              engine::World& world) {
    constexpr float kEdge = 3.0f;
    // The edge is a full fill with the paper laid over it, 3 units in on each side: a 320 x 50
    // banner keeps 314 x 44 of paper. The order of the two fills matters.
    Fill(area, kBannerEdge);
    Fill({area.X + kEdge, area.Y + kEdge, area.Width - 2 * kEdge, area.Height - 2 * kEdge},
         kBannerPaper);
    const engine::Vector2 centre = Centre(area);
    Write("Test ad", 22.0f, {centre.x, centre.y - 11.0f}, kBannerEdge, world);
    Write("banner " + adUnitId, 16.0f, {centre.x, centre.y + 13.0f}, kBannerInk, world);
}

void SdlAdOverlay::DrawFullScreen(engine::World& world) {
    // Draw has checked that an ad is showing; without one this would dereference null.
    const platform::ads::TestAdService::FullScreenAd& ad = *_ads.Showing();
    const platform::ads::TestAdLayout& layout = _ads.Layout();
    const platform::ads::ScreenRect screen = layout.FullScreen();
    // Positions come from width and height alone, which takes the full-screen area to start at 0,
    // 0.
    const float middle = screen.Width / 2.0f;
    Fill(screen, kCurtain);
    Write("Test ad", 96.0f, {middle, screen.Height * 0.32f}, kTitle, world);
    Write((ad.Rewarded ? "Rewarded ad " : "Interstitial ad ") + ad.AdUnitId, 32.0f,
          {middle, screen.Height * 0.47f}, kBody, world);
    std::string status;
    if (ad.Rewarded) {
        status = ad.Finished() ? "Reward earned" : "Reward in " + WholeSeconds(ad.SecondsLeft());
    } else {
        status =
            ad.Finished() ? "Thanks for watching" : "Close in " + WholeSeconds(ad.SecondsLeft());
    }
    Write(status, 40.0f, {middle, screen.Height * 0.6f}, kBody, world);
    // An unfinished interstitial gets no button, only its countdown; an unfinished rewarded ad may
    // be skipped.
    if (ad.Finished()) {
        DrawButton(layout.CloseButton(), "\u00D7", world);
    } else if (ad.Rewarded) {
        DrawButton(layout.SkipButton(), "Skip", world);
    }
}

void SdlAdOverlay::DrawButton(const platform::ads::ScreenRect& area, const std::string& label,
                              engine::World& world) {
    // The colour travels in the bar's vertices, so the draw colour need not be set first.
    FillRoundedBar(*_drawing, {area.X, area.Y, area.Width, area.Height}, kButton);
    Write(label, area.Height * 0.55f, Centre(area), kButtonInk, world);
}

void SdlAdOverlay::Fill(const platform::ads::ScreenRect& area, SDL_Color color) {
    _drawing->SetDrawColor(color.r, color.g, color.b, color.a);
    _drawing->FillRect({area.X, area.Y, area.Width, area.Height});
}

void SdlAdOverlay::Write(const std::string& value, float lineHeight, engine::Vector2 centre,
                         SDL_Color color, engine::World& world) {
    // The texture is made in output pixels and its size divided back: at scale 1.5 a 22-unit line
    // is asked for at 33 pixels, and a texture 90 pixels wide covers 60 units.
    const float scale = OutputScale(_target);
    SDL_Texture* texture = _texts->Find(value, static_cast<int>(std::lround(lineHeight * scale)),
                                        engine::TextAlignment::Center, color, world);
    if (!texture) {
        return;
    }
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    const float w = static_cast<float>(width) / scale;
    const float h = static_cast<float>(height) / scale;
    const SDL_FRect area{centre.x - w / 2.0f, centre.y - h / 2.0f, w, h};
    _drawing->Copy(texture, nullptr, &area);
}

}  // namespace platform::sdl
