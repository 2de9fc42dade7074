/*
 * Imitates an ads SDK whose outcomes are chosen by its settings. A unit has to be loaded after
 * initialization before it can be shown, and every answer to a caller is posted through _callbacks
 * rather than called on the spot. One full-screen ad at a time sits in _showing; AdvanceCovered or
 * Press brings it to Finish, which reports the result and forgets the listener.
 */
#include "platform/ads/TestAdService.h"

#include <utility>

namespace platform::ads {

namespace {

// The match is case-sensitive and may lie anywhere in the id: "Rewarded_Main" counts, "rewarded"
// does not.
bool IsRewardedUnit(const std::string& adUnitId) {
    return adUnitId.find("Rewarded") != std::string::npos;
}

}  // namespace

TestAdService::TestAdService(TestAdSettings settings)
    : _settings(settings), _layout(settings.ScreenSize) {
}

void TestAdService::Initialize(const std::string& gameId, bool testMode,
                               engine::AdsInitializationListener& listener) {
    using Listener = engine::AdsInitializationListener;
    // The forced failure wins over an empty id when both apply. Neither path touches _initialized,
    // so after a failed first attempt every load and show is still refused.
    if (_settings.FailInitialization || gameId.empty()) {
        const auto error = _settings.FailInitialization
                               ? engine::AdsInitializationError::INTERNAL_ERROR
                               : engine::AdsInitializationError::INVALID_ARGUMENT;
        const std::string message =
            _settings.FailInitialization ? kInitializationFault : "the game id is empty";
        _callbacks.PostTo<Listener>(listener, [error, message](Listener& to) {
            to.OnInitializationFailed(error, message);
        });
        return;
    }
    _initialized = true;
    _testMode = testMode;
    _callbacks.PostTo<Listener>(listener, [](Listener& to) { to.OnInitializationComplete(); });
}

void TestAdService::LoadBanner(const std::string& adUnitId, engine::BannerLoadOptions options) {
    if (const auto refusal = LoadRefusal(adUnitId)) {
        // The error callback is optional; without one the refusal passes silently.
        if (options.errorCallback) {
            _callbacks.Post([error = std::move(options.errorCallback), message = refusal->second] {
                error(message);
            });
        }
        return;
    }
    _loadedBanners.insert(adUnitId);
    _callbacks.Post(std::move(options.loadCallback));
}

void TestAdService::ShowBanner(const std::string& adUnitId, engine::BannerOptions options) {
    // Showing a banner that was not loaded does nothing, and no callback tells of it. The id stays
    // in _loadedBanners, so one load serves any number of shows.
    if (!_loadedBanners.contains(adUnitId)) {
        return;
    }
    _shownBanner = adUnitId;
    _bannerCallbacks = std::move(options);
    // Posted from the stored options, which have to stay whole because HideBanner and Press use
    // their other callbacks later.
    _callbacks.Post(_bannerCallbacks.showCallback);
}

void TestAdService::HideBanner() {
    // Emptying _shownBanner in the same step as testing it makes a second hide post nothing.
    if (std::exchange(_shownBanner, std::nullopt)) {
        _callbacks.Post(_bannerCallbacks.hideCallback);
    }
}

void TestAdService::Load(const std::string& adUnitId, engine::AdsLoadListener& listener) {
    using Listener = engine::AdsLoadListener;
    if (const auto refusal = LoadRefusal(adUnitId)) {
        _callbacks.PostTo<Listener>(listener, [adUnitId, refusal](Listener& to) {
            to.OnAdFailedToLoad(adUnitId, refusal->first, refusal->second);
        });
        return;
    }
    _loadedUnits.insert(adUnitId);
    _callbacks.PostTo<Listener>(listener, [adUnitId](Listener& to) { to.OnAdLoaded(adUnitId); });
}

void TestAdService::Show(const std::string& adUnitId, engine::AdsShowListener& listener) {
    using Listener = engine::AdsShowListener;
    if (const auto refusal = ShowRefusal(adUnitId)) {
        _callbacks.PostTo<Listener>(listener, [adUnitId, refusal](Listener& to) {
            to.OnShowFailure(adUnitId, refusal->first, refusal->second);
        });
        return;
    }
    // A load pays for one show: the next Show of this unit is refused as NOT_READY until it is
    // loaded again. The refusal check comes first, so a refused show does not use up the load.
    _loadedUnits.erase(adUnitId);
    const bool rewarded = IsRewardedUnit(adUnitId);
    _showing = FullScreenAd{adUnitId, rewarded,
                            rewarded ? _settings.RewardedSeconds : _settings.InterstitialSeconds};
    _showListener = &listener;
    // The ad outlasts this call, so a listener that is an engine::Object is watched through its
    // token and skipped once it is no longer alive. Any other listener leaves the token null,
    // which counts as alive, so it must exist until the ad has finished.
    const auto* object = dynamic_cast<const engine::Object*>(&listener);
    _showListenerLife = object ? object->Token() : nullptr;
    _callbacks.PostTo<Listener>(listener, [adUnitId](Listener& to) { to.OnShowStart(adUnitId); });
}

void TestAdService::AdvanceCovered(float realSeconds) {
    if (!_showing) {
        return;
    }
    // A skipping player ends the ad on the first advance, before any time is counted and whether
    // or not the ad is rewarded.
    if (_settings.PlayerSkips) {
        Finish(engine::AdsShowCompletionState::SKIPPED);
        return;
    }
    _showing->Elapsed += realSeconds;
    // With PlayerCloses set the ad stays up after its time has run out and waits for a press on
    // the close button.
    if (!_settings.PlayerCloses && _showing->Finished()) {
        Finish(engine::AdsShowCompletionState::COMPLETED);
    }
}

bool TestAdService::TakesPress(engine::Vector2 point) const {
    // A full-screen ad takes presses at any point; a banner takes just those inside its rectangle.
    return _showing || (_shownBanner && _layout.Banner(_bannerPosition).Contains(point));
}

void TestAdService::Press(engine::Vector2 point) {
    if (_showing) {
        // The close button works only after the ad's time is up, and the skip button only before
        // that and on a rewarded ad. Elsewhere, or at the wrong moment, a press on either spot
        // counts as a click on the ad.
        if (_showing->Finished() && _layout.CloseButton().Contains(point)) {
            Finish(engine::AdsShowCompletionState::COMPLETED);
        } else if (_showing->Rewarded && !_showing->Finished() &&
                   _layout.SkipButton().Contains(point)) {
            Finish(engine::AdsShowCompletionState::SKIPPED);
        } else if (!_showListenerLife || _showListenerLife->Alive) {
            _callbacks.PostTo<engine::AdsShowListener>(
                *_showListener,
                [adUnitId = _showing->AdUnitId](auto& to) { to.OnShowClick(adUnitId); });
        }
        return;
    }
    if (TakesPress(point)) {
        _callbacks.Post(_bannerCallbacks.clickCallback);
    }
}

std::optional<std::pair<engine::AdsLoadError, std::string>> TestAdService::LoadRefusal(
    const std::string& adUnitId) const {
    if (!_initialized) {
        return std::pair{engine::AdsLoadError::INITIALIZE_FAILED,
                         std::string("the ads SDK is not initialized")};
    }
    if (adUnitId.empty()) {
        return std::pair{engine::AdsLoadError::INVALID_ARGUMENT,
                         std::string("the ad unit id is empty")};
    }
    if (_settings.FailLoad) {
        return std::pair{engine::AdsLoadError::NO_FILL, std::string(kLoadFault)};
    }
    return std::nullopt;
}

std::optional<std::pair<engine::AdsShowError, std::string>> TestAdService::ShowRefusal(
    const std::string& adUnitId) const {
    if (!_initialized) {
        return std::pair{engine::AdsShowError::NOT_INITIALIZED,
                         std::string("the ads SDK is not initialized")};
    }
    // Tested before the loaded set because Show removes the unit it starts: asking for the same
    // unit again reports ALREADY_SHOWING, not NOT_READY.
    if (_showing) {
        return std::pair{engine::AdsShowError::ALREADY_SHOWING, _showing->AdUnitId + " is showing"};
    }
    if (!_loadedUnits.contains(adUnitId)) {
        return std::pair{engine::AdsShowError::NOT_READY, adUnitId + " is not loaded"};
    }
    if (_settings.FailShow) {
        return std::pair{engine::AdsShowError::INTERNAL_ERROR, std::string(kShowFault)};
    }
    return std::nullopt;
}

void TestAdService::Finish(engine::AdsShowCompletionState state) {
    // An ad must be showing, as the old value is dereferenced unchecked. _showing is emptied
    // before the result is posted, and the id is copied out because it would go with the ad.
    const std::string adUnitId = std::exchange(_showing, std::nullopt)->AdUnitId;
    if (!_showListenerLife || _showListenerLife->Alive) {
        _callbacks.PostTo<engine::AdsShowListener>(
            *_showListener, [adUnitId, state](auto& to) { to.OnShowComplete(adUnitId, state); });
    }
    _showListener = nullptr;
    _showListenerLife = nullptr;
}

}  // namespace platform::ads
