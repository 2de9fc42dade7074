/*
 * Forwards each button to the matching ad unit held by AdsManager; it requests no load, so the
 * units must have been loaded elsewhere beforehand.
 */
#include "game/ads/TESTAds.h"

#include "game/ads/AdsManager.h"
#include "game/ads/BannerAdExample.h"
#include "game/ads/InterstitialAdExample.h"
#include "game/ads/RewardedAdsButton.h"

namespace sneaky {

void TESTAds::ShowRewardedAds() {
    AdsManager::Instance()->RewardedAds->ShowRewardedAd();
}

void TESTAds::ShowInterstitialAds() {
    AdsManager::Instance()->InterstitialAds->ShowInterstitialAd();
}

void TESTAds::ShowBannerAds() {
    AdsManager::Instance()->BannerAds->ShowBannerAd();
}

}  // namespace sneaky
