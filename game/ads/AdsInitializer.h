#pragma once

#include <string>

#include "engine/AdsInitializationListener.h"
#include "engine/Component.h"

namespace sneaky {

/// Starts the ads SDK with the game's id when it is created.
class AdsInitializer : public engine::Component, public engine::AdsInitializationListener {
public:
    // Scene data.
    std::string _androidGameId;
    /// Carried for an iOS build; this game runs on the Android id.
    std::string _iOSGameId;
    bool _isTesting = true;

    /// Initialises the SDK with the Android game id, unless it is already initialised or the
    /// platform is not supported.
    void InitializeAds();
    /// The game id in use.
    const std::string& GameId() const { return _gameId; }

    void OnInitializationComplete() override;
    void OnInitializationFailed(engine::AdsInitializationError error,
                                const std::string& message) override;

protected:
    void OnCreate() override { InitializeAds(); }

private:
    std::string _gameId;
};

}  // namespace sneaky
