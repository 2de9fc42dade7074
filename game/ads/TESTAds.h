#pragma once

#include "engine/Component.h"

namespace sneaky {

/// Handlers for test buttons that show each kind of ad at once.
class TESTAds : public engine::Component {
public:
    void ShowRewardedAds();
    void ShowInterstitialAds();
    void ShowBannerAds();
};

}  // namespace sneaky
