#pragma once

#include <string>

#include "engine/AdsLoadListener.h"
#include "engine/AdsShowListener.h"
#include "engine/Component.h"

namespace sneaky {

/// The rewarded ad unit: loads and shows it, and has the reward granted when the player watched
/// it to the end.
class RewardedAdsButton : public engine::Component,
                          public engine::AdsLoadListener,
                          public engine::AdsShowListener {
public:
    // Scene data.
    std::string _androidAdUnitId = "Rewarded_Android";
    /// Carried for an iOS build; this game uses the Android id.
    std::string _iOSAdUnitId = "Rewarded_iOS";

    /// Logs "Loading Ad: " and the unit id, then loads the unit.
    void LoadRewardedAd();
    /// Shows the unit.
    void ShowRewardedAd();
    /// The unit id in use, set when created.
    const std::string& AdUnitId() const { return _adUnitId; }

    void OnAdLoaded(const std::string& adUnitId) override;
    void OnAdFailedToLoad(const std::string& adUnitId, engine::AdsLoadError error,
                          const std::string& message) override;
    void OnShowFailure(const std::string& adUnitId, engine::AdsShowError error,
                       const std::string& message) override;
    void OnShowStart(const std::string&) override {}
    void OnShowClick(const std::string&) override {}
    /// Only this unit watched to the end earns the reward; a skipped ad earns nothing.
    void OnShowComplete(const std::string& adUnitId, engine::AdsShowCompletionState state) override;

protected:
    /// Takes the Android unit id.
    void OnCreate() override { _adUnitId = _androidAdUnitId; }

private:
    std::string _adUnitId;
};

}  // namespace sneaky
