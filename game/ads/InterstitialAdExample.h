#pragma once

#include <string>

#include "engine/AdsLoadListener.h"
#include "engine/AdsShowListener.h"
#include "engine/Component.h"

namespace sneaky {

/// The interstitial ad unit: loads and shows it, and logs what goes wrong.
class InterstitialAdExample : public engine::Component,
                              public engine::AdsLoadListener,
                              public engine::AdsShowListener {
public:
    // Scene data.
    std::string _androidAdUnitId = "Interstitial_Android";
    /// Carried for an iOS build; this game uses the Android id.
    std::string _iOsAdUnitId = "Interstitial_iOS";

    /// Logs "Loading Ad: " and the unit id, then loads the unit.
    void LoadInterstitialAd();
    /// Logs "Showing Ad: " and the unit id, then shows the unit.
    void ShowInterstitialAd();
    /// The unit id in use, set when created.
    const std::string& AdUnitId() const { return _adUnitId; }

    void OnAdLoaded(const std::string&) override {}
    void OnAdFailedToLoad(const std::string& adUnitId, engine::AdsLoadError error,
                          const std::string& message) override;
    void OnShowFailure(const std::string& adUnitId, engine::AdsShowError error,
                       const std::string& message) override;
    void OnShowStart(const std::string&) override {}
    void OnShowClick(const std::string&) override {}
    void OnShowComplete(const std::string&, engine::AdsShowCompletionState) override {}

protected:
    /// Takes the Android unit id.
    void OnCreate() override { _adUnitId = _androidAdUnitId; }

private:
    std::string _adUnitId;
};

}  // namespace sneaky
