#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace sneaky {

class AdsInitializer;
class BannerAdExample;
class InterstitialAdExample;
class PlayRewardedAds;
class RewardedAdsButton;

/// The run-wide owner of the ad units: loads them and shows the banner once after start-up. The
/// first one created wins and keeps its object for the whole run; copies brought by later
/// scenes remove their own object.
class AdsManager : public engine::Component {
public:
    /// The live ads manager; empty until the first one is created.
    static engine::Ref<AdsManager>& Instance();

    engine::Ref<AdsInitializer> InitializeAds;
    engine::Ref<BannerAdExample> BannerAds;
    engine::Ref<InterstitialAdExample> InterstitialAds;
    engine::Ref<RewardedAdsButton> RewardedAds;
    engine::Ref<sneaky::PlayRewardedAds> PlayRewardedAds;

    /// Shows the banner 2 seconds from now.
    void ShowBannerAds();

protected:
    /// Registers as Instance and keeps the object across scene loads, then loads the units after
    /// 1 second and shows the banner after 2; a copy removes its object instead.
    void OnCreate() override;

private:
    engine::Routine ShowingBannerAds();
    engine::Routine LoadAds();
};

}  // namespace sneaky
