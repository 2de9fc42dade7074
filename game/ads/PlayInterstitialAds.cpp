/*
 * Listens to the game manager's OnGameStart for as long as the component lives, and counts starts
 * until an interstitial is due.
 */
#include "game/ads/PlayInterstitialAds.h"

#include "game/ads/AdsManager.h"
#include "game/ads/InterstitialAdExample.h"
#include "game/flow/GameManager.h"

namespace sneaky {

void PlayInterstitialAds::OnCreate() {
    GameManager::Instance()->OnGameStart.Subscribe(*this,
                                                   &PlayInterstitialAds::CheckEnoughGameToPlayAds);
}

void PlayInterstitialAds::OnDestroy() {
    // The manager may already be gone at teardown, so it is tested before use.
    if (GameManager* gameManager = GameManager::Instance().Get()) {
        gameManager->OnGameStart.Unsubscribe(*this, &PlayInterstitialAds::CheckEnoughGameToPlayAds);
    }
}

void PlayInterstitialAds::CheckEnoughGameToPlayAds() {
    // With the default of 4, starts one to four raise the count to 4; the fifth shows the ad and
    // is not counted itself, so the next ad comes at the tenth.
    if (_numberOfGame >= _numberOfGameToPlayAds) {
        InterstitialAdExample& interstitial = *AdsManager::Instance()->InterstitialAds;
        interstitial.ShowInterstitialAd();
        _numberOfGame = 0;
        interstitial.LoadInterstitialAd();
        return;
    }
    _numberOfGame += 1;
}

}  // namespace sneaky
