#pragma once

#include <string>

#include "engine/AdsTypes.h"
#include "engine/Component.h"

namespace sneaky {

/// The banner ad unit: sets the banner's place on its first frame, loads, shows and hides it.
class BannerAdExample : public engine::Component {
public:
    // Scene data.
    engine::BannerPosition _bannerPosition = engine::BannerPosition::BOTTOM_CENTER;
    std::string _androidAdUnitId = "Banner_Android";
    /// Carried for an iOS build; this game uses the Android id.
    std::string _iOSAdUnitId = "Banner_iOS";

    /// Loads the unit; logs "Banner loaded" or "Banner Error: " and the reason.
    void LoadBannerAds();
    /// Shows the loaded banner.
    void ShowBannerAd();
    /// Hides the banner without destroying it.
    void HideBannerAd();
    /// The unit id in use, set on the first frame.
    const std::string& AdUnitId() const { return _adUnitId; }

protected:
    /// Takes the Android unit id and places the banner.
    void Start() override;

private:
    void OnBannerLoaded();
    void OnBannerError(const std::string& message);
    void OnBannerClicked() {}
    void OnBannerShown() {}
    void OnBannerHidden() {}

    std::string _adUnitId;
};

}  // namespace sneaky
