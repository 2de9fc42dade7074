/*
 * Answers ad requests with failures where there is no ads service; World falls back on it when the
 * platform supplies none. Answers are queued in _callbacks instead of being made inside the
 * request.
 */
#include "engine/UnsupportedAds.h"

namespace engine {

void UnsupportedAds::Initialize(const std::string&, bool, AdsInitializationListener& listener) {
    _callbacks.PostTo<AdsInitializationListener>(listener, [](AdsInitializationListener& to) {
        to.OnInitializationFailed(AdsInitializationError::UNSUPPORTED_PLATFORM, kMessage);
    });
}

void UnsupportedAds::LoadBanner(const std::string&, BannerLoadOptions options) {
    // Without an error callback the request gets no answer.
    if (options.errorCallback) {
        _callbacks.Post([error = std::move(options.errorCallback)] { error(kMessage); });
    }
}

void UnsupportedAds::Load(const std::string& adUnitId, AdsLoadListener& listener) {
    // The id is captured by copy, because the caller's string may be gone when the callback runs.
    _callbacks.PostTo<AdsLoadListener>(listener, [adUnitId](AdsLoadListener& to) {
        to.OnAdFailedToLoad(adUnitId, AdsLoadError::INITIALIZE_FAILED, kMessage);
    });
}

void UnsupportedAds::Show(const std::string& adUnitId, AdsShowListener& listener) {
    _callbacks.PostTo<AdsShowListener>(listener, [adUnitId](AdsShowListener& to) {
        to.OnShowFailure(adUnitId, AdsShowError::NOT_INITIALIZED, kMessage);
    });
}

}  // namespace engine
