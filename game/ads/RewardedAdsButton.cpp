/*
 * Requests and shows the rewarded unit with this object as the listener, so results come back
 * through the callbacks below. Load and show failures are only logged. A completed show passes on
 * through AdsManager to PlayRewardedAds, which does the paying.
 */
#include "game/ads/RewardedAdsButton.h"

#include "engine/World.h"
#include "game/ads/AdsManager.h"
#include "game/ads/PlayRewardedAds.h"

namespace sneaky {

void RewardedAdsButton::LoadRewardedAd() {
    GetWorld().Log("Loading Ad: " + _adUnitId);
    GetWorld().Ads().Load(_adUnitId, *this);
}

void RewardedAdsButton::ShowRewardedAd() {
    GetWorld().Ads().Show(_adUnitId, *this);
}

void RewardedAdsButton::OnAdLoaded(const std::string& adUnitId) {
    GetWorld().Log("Ad Loaded: " + adUnitId);
}

void RewardedAdsButton::OnAdFailedToLoad(const std::string& adUnitId, engine::AdsLoadError error,
                                         const std::string& message) {
    GetWorld().Log("Error loading Ad Unit " + adUnitId + ": " +
                   std::string(engine::ToString(error)) + " - " + message);
}

void RewardedAdsButton::OnShowFailure(const std::string& adUnitId, engine::AdsShowError error,
                                      const std::string& message) {
    GetWorld().Log("Error showing Ad Unit " + adUnitId + ": " +
                   std::string(engine::ToString(error)) + " - " + message);
}

void RewardedAdsButton::OnShowComplete(const std::string& adUnitId,
                                       engine::AdsShowCompletionState state) {
    // Both conditions must hold: a completion reported for another unit, or one of this unit in
    // any state but COMPLETED, leaves without a reward.
    if (adUnitId != _adUnitId || state != engine::AdsShowCompletionState::COMPLETED) {
        return;
    }
    GetWorld().Log("Rewarded ad completed");
    // The amount depends on the reward type held by PlayRewardedAds at this moment, so the type
    // has to be set before the ad finishes.
    AdsManager::Instance()->PlayRewardedAds->GetRewardedAds();
}

}  // namespace sneaky
