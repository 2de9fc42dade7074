#pragma once

#include <cstdint>

#include "engine/Component.h"

namespace sneaky {

/// Counts game starts and shows the interstitial at the start of the game after every
/// `_numberOfGameToPlayAds` games without one. It must live across scene loads for the count
/// to span games.
class PlayInterstitialAds : public engine::Component {
public:
    /// Scene data: games started without an interstitial before the next one shows one.
    std::int32_t _numberOfGameToPlayAds = 4;

    /// OnGameStart: shows the interstitial and requests the next one once enough games have
    /// started, otherwise counts this one.
    void CheckEnoughGameToPlayAds();
    /// Games counted since the last interstitial.
    std::int32_t NumberOfGame() const { return _numberOfGame; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::int32_t _numberOfGame = 0;
};

}  // namespace sneaky
