/*
 * Passes the unit id to the ads service and names this object as the listener of both the load and
 * the show. Failures therefore arrive later in the two failure callbacks, which log them and do
 * nothing more: no load or show is repeated from here.
 */
#include "game/ads/InterstitialAdExample.h"

#include "engine/World.h"

namespace sneaky {

// OnCreate fills _adUnitId, so it must have run before this call or the one below.
void InterstitialAdExample::LoadInterstitialAd() {
    GetWorld().Log("Loading Ad: " + _adUnitId);
    GetWorld().Ads().Load(_adUnitId, *this);
}

void InterstitialAdExample::ShowInterstitialAd() {
    GetWorld().Log("Showing Ad: " + _adUnitId);
    GetWorld().Ads().Show(_adUnitId, *this);
}

void InterstitialAdExample::OnAdFailedToLoad(const std::string& adUnitId,
                                             engine::AdsLoadError error,
                                             const std::string& message) {
    GetWorld().Log("Error loading Ad Unit: " + adUnitId + " - " +
                   std::string(engine::ToString(error)) + " - " + message);
}

void InterstitialAdExample::OnShowFailure(const std::string& adUnitId, engine::AdsShowError error,
                                          const std::string& message) {
    GetWorld().Log("Error showing Ad Unit " + adUnitId + ": " +
                   std::string(engine::ToString(error)) + " - " + message);
}

}  // namespace sneaky
