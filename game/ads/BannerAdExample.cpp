/*
 * Passes banner requests to the world's ads service, along with callbacks that lead back to this
 * component. Loading and showing are separate requests that use the same ad unit id, and load
 * results are written to the log.
 */
#include "game/ads/BannerAdExample.h"

#include "engine/Ref.h"
#include "engine/World.h"

namespace sneaky {

namespace {

// The SDK calls back on a later frame; by then the banner's object may be gone.
template <class... Args>
auto WhileLive(BannerAdExample& banner, void (BannerAdExample::*callback)(Args...)) {
    // Captures a Ref instead of a bare pointer and tests it at each call, so a callback that
    // arrives after the banner is destroyed does nothing.
    return [self = engine::Ref<BannerAdExample>(banner), callback](Args... args) {
        if (self) {
            (self.Get()->*callback)(args...);
        }
    };
}

}  // namespace

void BannerAdExample::Start() {
    // Must run before the banner is loaded or shown, since both requests read this id.
    _adUnitId = _androidAdUnitId;
    GetWorld().Ads().SetBannerPosition(_bannerPosition);
}

void BannerAdExample::LoadBannerAds() {
    engine::BannerLoadOptions options;
    options.loadCallback = WhileLive(*this, &BannerAdExample::OnBannerLoaded);
    options.errorCallback = WhileLive(*this, &BannerAdExample::OnBannerError);
    GetWorld().Ads().LoadBanner(_adUnitId, std::move(options));
}

void BannerAdExample::ShowBannerAd() {
    engine::BannerOptions options;
    options.clickCallback = WhileLive(*this, &BannerAdExample::OnBannerClicked);
    options.showCallback = WhileLive(*this, &BannerAdExample::OnBannerShown);
    options.hideCallback = WhileLive(*this, &BannerAdExample::OnBannerHidden);
    GetWorld().Ads().ShowBanner(_adUnitId, std::move(options));
}

void BannerAdExample::HideBannerAd() {
    GetWorld().Ads().HideBanner();
}

void BannerAdExample::OnBannerLoaded() {
    GetWorld().Log("Banner loaded");
}

void BannerAdExample::OnBannerError(const std::string& message) {
    GetWorld().Log("Banner Error: " + message);
}

}  // namespace sneaky
