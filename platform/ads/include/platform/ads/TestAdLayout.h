#pragma once

#include "engine/AdsTypes.h"
#include "engine/Vector2.h"
#include "platform/ads/ScreenRect.h"

namespace platform::ads {

/// Where the test ads and their buttons are on a screen of `screen` pixels; the pointer and the
/// drawing use the same places.
class TestAdLayout {
public:
    static constexpr engine::Vector2 kBannerSize{468.0f, 60.0f};

    explicit TestAdLayout(engine::Vector2 screen) : _screen(screen) {}

    ScreenRect Banner(engine::BannerPosition position) const;
    /// The whole screen: a full-screen ad covers it.
    ScreenRect FullScreen() const { return {0.0f, 0.0f, _screen.x, _screen.y}; }
    /// Top right, once a full-screen ad may be closed.
    ScreenRect CloseButton() const;
    /// Bottom right, while a rewarded ad counts down.
    ScreenRect SkipButton() const;

private:
    engine::Vector2 _screen;
};

}  // namespace platform::ads
