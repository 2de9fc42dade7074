#pragma once

#include <string>

#include "engine/AdsInitializationListener.h"
#include "engine/AdsLoadListener.h"
#include "engine/AdsShowListener.h"
#include "engine/AdsTypes.h"
#include "engine/BannerLoadOptions.h"
#include "engine/BannerOptions.h"

namespace engine {

/// The advertising SDK as the game sees it. Every call returns at once; outcomes arrive through
/// the callbacks, queued and delivered on the main thread at the start of a later frame.
/// Implemented in platform/.
class AdsService {
public:
    virtual ~AdsService() = default;

    /// Starts the SDK for `gameId`, in test mode or not; `listener` hears how it ended.
    virtual void Initialize(const std::string& gameId, bool testMode,
                            AdsInitializationListener& listener) = 0;
    virtual bool IsInitialized() const = 0;
    /// False on a platform the SDK cannot serve ads on.
    virtual bool IsSupported() const = 0;

    /// Where banners show from now on.
    virtual void SetBannerPosition(BannerPosition position) = 0;
    virtual void LoadBanner(const std::string& adUnitId, BannerLoadOptions options) = 0;
    /// Shows the loaded banner of `adUnitId`; a banner not loaded shows nothing.
    virtual void ShowBanner(const std::string& adUnitId, BannerOptions options) = 0;
    /// Hides the banner without destroying it; showing it again needs no new load.
    virtual void HideBanner() = 0;

    /// Loads a full-screen (interstitial or rewarded) ad unit.
    virtual void Load(const std::string& adUnitId, AdsLoadListener& listener) = 0;
    /// Shows a loaded full-screen ad unit over the app; showing uses the load up.
    virtual void Show(const std::string& adUnitId, AdsShowListener& listener) = 0;
};

}  // namespace engine
