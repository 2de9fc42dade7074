/*
 * Starts the ads service with the Android game id and passes itself as the listener, so the
 * outcome arrives later through one of two callbacks that write it to the world's log.
 */
#include "game/ads/AdsInitializer.h"

#include "engine/World.h"

namespace sneaky {

void AdsInitializer::InitializeAds() {
    // Set before the early return, so GameId() answers even when nothing is initialised.
    _gameId = _androidGameId;
    engine::AdsService& ads = GetWorld().Ads();
    if (ads.IsInitialized() || !ads.IsSupported()) {
        return;
    }
    ads.Initialize(_gameId, _isTesting, *this);
}

void AdsInitializer::OnInitializationComplete() {
    GetWorld().Log("Ads initialization complete.");
}

void AdsInitializer::OnInitializationFailed(engine::AdsInitializationError error,
                                            const std::string& message) {
    GetWorld().Log("Ads initialization failed: " + std::string(engine::ToString(error)) + " - " +
                   message);
}

}  // namespace sneaky
