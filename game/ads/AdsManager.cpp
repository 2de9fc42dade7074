/*
 * Keeps one ads manager alive across scenes and runs its timed work as routines: the ad units load
 * after one delay and the banner is shown after a longer one.
 */
#include "game/ads/AdsManager.h"

#include "engine/World.h"
#include "game/ads/BannerAdExample.h"
#include "game/ads/InterstitialAdExample.h"
#include "game/ads/RewardedAdsButton.h"

namespace sneaky {

namespace {

constexpr float kLoadDelaySeconds = 1.0f;
constexpr float kBannerDelaySeconds = 2.0f;

}  // namespace

engine::Ref<AdsManager>& AdsManager::Instance() {
    return engine::World::Current().Instance<AdsManager>();
}

void AdsManager::OnCreate() {
    if (Instance() && Instance().Get() != this) {
        // Returning here keeps a copy from starting routines of its own.
        GetWorld().Destroy(GetGameObject());
        return;
    }
    Instance() = this;
    GetWorld().MarkPersistent(GetGameObject());
    // Both delays count from here, so loading is requested at 1 second and showing at 2, whether
    // or not the load has finished.
    StartRoutine(LoadAds());
    StartRoutine(ShowingBannerAds());
}

void AdsManager::ShowBannerAds() {
    StartRoutine(ShowingBannerAds());
}

engine::Routine AdsManager::ShowingBannerAds() {
    co_await engine::WaitForSeconds(kBannerDelaySeconds);
    BannerAds->ShowBannerAd();
}

engine::Routine AdsManager::LoadAds() {
    co_await engine::WaitForSeconds(kLoadDelaySeconds);
    BannerAds->LoadBannerAds();
    InterstitialAds->LoadInterstitialAd();
    RewardedAds->LoadRewardedAd();
}

}  // namespace sneaky
