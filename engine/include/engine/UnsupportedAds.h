#pragma once

#include "engine/AdsBackend.h"
#include "engine/AdsCallbackQueue.h"

namespace engine {

/// The ads SDK of a world given none: it says it is not supported, and every request fails
/// with a callback saying so, so a game on it goes on without ads.
class UnsupportedAds final : public AdsBackend {
public:
    static constexpr const char* kMessage = "ads are not supported on this platform";

    void Initialize(const std::string& gameId, bool testMode,
                    AdsInitializationListener& listener) override;
    bool IsInitialized() const override { return false; }
    bool IsSupported() const override { return false; }
    void SetBannerPosition(BannerPosition) override {}
    void LoadBanner(const std::string& adUnitId, BannerLoadOptions options) override;
    void ShowBanner(const std::string&, BannerOptions) override {}
    void HideBanner() override {}
    void Load(const std::string& adUnitId, AdsLoadListener& listener) override;
    void Show(const std::string& adUnitId, AdsShowListener& listener) override;

    void DeliverCallbacks() override { _callbacks.Deliver(); }
    bool CoversApp() const override { return false; }
    void AdvanceCovered(float) override {}

private:
    AdsCallbackQueue _callbacks;
};

}  // namespace engine
