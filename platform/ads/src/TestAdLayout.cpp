/*
 * Computes where a banner and the two full-screen ad buttons lie on a screen of the given size,
 * with y growing downwards from the top edge.
 */
#include "platform/ads/TestAdLayout.h"

namespace platform::ads {

namespace {

constexpr float kMargin = 24.0f;
constexpr float kCloseSide = 64.0f;
constexpr engine::Vector2 kSkipSize{180.0f, 64.0f};

}  // namespace

ScreenRect TestAdLayout::Banner(engine::BannerPosition position) const {
    const float left = 0.0f;
    // On a screen narrower than the banner this is negative, so the banner hangs over both sides
    // equally.
    const float centre = (_screen.x - kBannerSize.x) / 2.0f;
    const float right = _screen.x - kBannerSize.x;
    const float top = 0.0f;
    const float middle = (_screen.y - kBannerSize.y) / 2.0f;
    const float bottom = _screen.y - kBannerSize.y;
    const auto at = [](float x, float y) { return ScreenRect{x, y, kBannerSize.x, kBannerSize.y}; };
    switch (position) {
        case engine::BannerPosition::TOP_LEFT:
            return at(left, top);
        case engine::BannerPosition::TOP_CENTER:
            return at(centre, top);
        case engine::BannerPosition::TOP_RIGHT:
            return at(right, top);
        case engine::BannerPosition::BOTTOM_LEFT:
            return at(left, bottom);
        case engine::BannerPosition::BOTTOM_CENTER:
            return at(centre, bottom);
        case engine::BannerPosition::BOTTOM_RIGHT:
            return at(right, bottom);
        case engine::BannerPosition::CENTER:
            return at(centre, middle);
    }
    // A value that matches no case lands at the bottom centre.
    return at(centre, bottom);
}

ScreenRect TestAdLayout::CloseButton() const {
    // On a 1920 wide screen x is 1920 - 24 - 64 = 1832, which leaves the margin free at the right.
    return {_screen.x - kMargin - kCloseSide, kMargin, kCloseSide, kCloseSide};
}

ScreenRect TestAdLayout::SkipButton() const {
    return {_screen.x - kMargin - kSkipSize.x, _screen.y - kMargin - kSkipSize.y, kSkipSize.x,
            kSkipSize.y};
}

}  // namespace platform::ads
