/*
 * Assembles the "Ads" object: the manager is added first, then the ad units, each filled with its
 * ids and settings from the content data. The manager's references come last, once the components
 * they point to exist.
 */
#include "content/scenes/AdsObject.h"

#include "game/ads/AdsInitializer.h"
#include "game/ads/AdsManager.h"
#include "game/ads/BannerAdExample.h"
#include "game/ads/InterstitialAdExample.h"
#include "game/ads/PlayInterstitialAds.h"
#include "game/ads/PlayRewardedAds.h"
#include "game/ads/RewardedAdsButton.h"
#include "game/ads/TESTAds.h"

namespace content {

// The manager comes first on the object: a copy removes its object in the manager's creation
// step, before its units are created (and would load or count anything).
void BuildAdsObject(engine::World& world, const ContentData& data) {
    const AdsData& ads = data.Ads;
    engine::GameObject& object = world.CreateObject("Ads");
    auto& manager = object.AddComponent<sneaky::AdsManager>();

    auto& initializer = object.AddComponent<sneaky::AdsInitializer>();
    // Settings are written after AddComponent has returned, so a component cannot read them while
    // it is being added.
    initializer._androidGameId = ads.AndroidGameId;
    initializer._iOSGameId = ads.IOSGameId;
    initializer._isTesting = ads.IsTesting;

    auto& banner = object.AddComponent<sneaky::BannerAdExample>();
    banner._bannerPosition = ads.BannerPosition;
    banner._androidAdUnitId = ads.Banner.AndroidAdUnitId;
    banner._iOSAdUnitId = ads.Banner.IOSAdUnitId;

    auto& interstitial = object.AddComponent<sneaky::InterstitialAdExample>();
    interstitial._androidAdUnitId = ads.Interstitial.AndroidAdUnitId;
    interstitial._iOsAdUnitId = ads.Interstitial.IOSAdUnitId;

    auto& rewarded = object.AddComponent<sneaky::RewardedAdsButton>();
    rewarded._androidAdUnitId = ads.Rewarded.AndroidAdUnitId;
    rewarded._iOSAdUnitId = ads.Rewarded.IOSAdUnitId;

    // The game count is written straight into the new component, and no reference to it is kept
    // because the manager is not given one. The rewarded component below is kept for the wiring.
    object.AddComponent<sneaky::PlayInterstitialAds>()._numberOfGameToPlayAds =
        ads.NumberOfGameToPlayAds;
    auto& reward = object.AddComponent<sneaky::PlayRewardedAds>();
    object.AddComponent<sneaky::TESTAds>();

    // The manager reaches its units through these five references, so a unit added above needs its
    // own line here if the manager is to drive it.
    manager.InitializeAds = initializer;
    manager.BannerAds = banner;
    manager.InterstitialAds = interstitial;
    manager.RewardedAds = rewarded;
    manager.PlayRewardedAds = reward;
}

}  // namespace content
