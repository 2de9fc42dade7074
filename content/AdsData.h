#pragma once

#include <cstdint>
#include <string>

#include "engine/AdsTypes.h"

namespace content {

/// The ad unit ids of one unit component, as registered with the ad service.
struct AdUnitIds {
    std::string AndroidAdUnitId;
    std::string IOSAdUnitId;
};

/// The ads object's settings: the game ids, test mode, the unit ids, the banner's place and the
/// interstitial cadence.
struct AdsData {
    std::string AndroidGameId;
    std::string IOSGameId;
    bool IsTesting = true;
    engine::BannerPosition BannerPosition = engine::BannerPosition::BOTTOM_CENTER;
    AdUnitIds Banner{"Banner_Android", "Banner_iOS"};
    AdUnitIds Interstitial{"Interstitial_Android", "Interstitial_iOS"};
    AdUnitIds Rewarded{"Rewarded_Android", "Rewarded_iOS"};
    std::int32_t NumberOfGameToPlayAds = 4;
};

}  // namespace content
