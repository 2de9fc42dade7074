#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/AdsBackend.h"
#include "engine/AdsCallbackQueue.h"
#include "engine/Object.h"
#include "platform/ads/TestAdLayout.h"
#include "platform/ads/TestAdSettings.h"

namespace platform::ads {

/// Our own ad service, run inside the game: it serves test ads that show the whole cycle of
/// the advertising SDK. Loads succeed on the next frame; a banner strip shows at its position;
/// an interstitial can be closed after a few seconds; a rewarded ad counts down and can be
/// skipped. A unit whose id contains "Rewarded" plays as a rewarded ad, any other as an
/// interstitial. The settings' faults make initialisation, loads or shows fail, or the player
/// skip, so every error path can be reached.
class TestAdService final : public engine::AdsBackend {
public:
    static constexpr const char* kInitializationFault = "injected fault: initialisation fails";
    static constexpr const char* kLoadFault = "injected fault: no ad to load";
    static constexpr const char* kShowFault = "injected fault: the ad cannot show";

    /// The full-screen ad covering the app.
    struct FullScreenAd {
        std::string AdUnitId;
        bool Rewarded = false;
        /// How long it plays before it is finished, and how long it has played.
        float Seconds = 0.0f;
        float Elapsed = 0.0f;

        bool Finished() const { return Elapsed >= Seconds; }
        float SecondsLeft() const { return Finished() ? 0.0f : Seconds - Elapsed; }
    };

    explicit TestAdService(TestAdSettings settings = {});

    void Initialize(const std::string& gameId, bool testMode,
                    engine::AdsInitializationListener& listener) override;
    bool IsInitialized() const override { return _initialized; }
    bool IsSupported() const override { return true; }
    void SetBannerPosition(engine::BannerPosition position) override { _bannerPosition = position; }
    void LoadBanner(const std::string& adUnitId, engine::BannerLoadOptions options) override;
    void ShowBanner(const std::string& adUnitId, engine::BannerOptions options) override;
    void HideBanner() override;
    void Load(const std::string& adUnitId, engine::AdsLoadListener& listener) override;
    void Show(const std::string& adUnitId, engine::AdsShowListener& listener) override;

    void DeliverCallbacks() override { _callbacks.Deliver(); }
    bool CoversApp() const override { return _showing.has_value(); }
    /// The ad plays on; without a player to close it, it ends completed once its time is up.
    void AdvanceCovered(float realSeconds) override;

    /// True when a press at `point` belongs to an ad: any press while a full-screen ad shows,
    /// or one on the shown banner.
    bool TakesPress(engine::Vector2 point) const;
    /// A press that belongs to an ad: the close button ends a finished ad completed, the skip
    /// button ends a rewarded ad skipped, anywhere else is a click on the ad.
    void Press(engine::Vector2 point);

    /// The settings; a test may change the faults between requests.
    TestAdSettings& Settings() { return _settings; }
    const TestAdSettings& Settings() const { return _settings; }
    const TestAdLayout& Layout() const { return _layout; }
    bool IsTestMode() const { return _testMode; }
    /// The unit of the banner on the screen, if one shows.
    const std::optional<std::string>& ShownBanner() const { return _shownBanner; }
    engine::BannerPosition CurrentBannerPosition() const { return _bannerPosition; }
    /// The full-screen ad on the screen, if one shows.
    const FullScreenAd* Showing() const { return _showing ? &*_showing : nullptr; }

private:
    // Why a load of `adUnitId` cannot succeed now, if it cannot.
    std::optional<std::pair<engine::AdsLoadError, std::string>> LoadRefusal(
        const std::string& adUnitId) const;
    std::optional<std::pair<engine::AdsShowError, std::string>> ShowRefusal(
        const std::string& adUnitId) const;
    void Finish(engine::AdsShowCompletionState state);

    TestAdSettings _settings;
    TestAdLayout _layout;
    engine::AdsCallbackQueue _callbacks;
    bool _initialized = false;
    bool _testMode = false;

    engine::BannerPosition _bannerPosition = engine::BannerPosition::BOTTOM_CENTER;
    std::set<std::string> _loadedBanners;
    std::optional<std::string> _shownBanner;
    engine::BannerOptions _bannerCallbacks;

    std::set<std::string> _loadedUnits;
    std::optional<FullScreenAd> _showing;
    engine::AdsShowListener* _showListener = nullptr;
    // Set when the listener is a scene object, which may be destroyed while its ad shows.
    std::shared_ptr<const engine::LifeToken> _showListenerLife;
};

}  // namespace platform::ads
