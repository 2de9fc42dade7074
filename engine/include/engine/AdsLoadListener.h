#pragma once

#include <string>

#include "engine/AdsTypes.h"

namespace engine {

/// Told how loading a full-screen ad unit ended, on the main thread at the start of a later
/// frame.
class AdsLoadListener {
public:
    virtual ~AdsLoadListener() = default;
    virtual void OnAdLoaded(const std::string& adUnitId) = 0;
    virtual void OnAdFailedToLoad(const std::string& adUnitId, AdsLoadError error,
                                  const std::string& message) = 0;
};

}  // namespace engine
