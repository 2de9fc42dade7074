#pragma once

#include <string>

#include "engine/AdsTypes.h"

namespace engine {

/// Told how the ads SDK's initialisation ended, on the main thread at the start of a later frame.
class AdsInitializationListener {
public:
    virtual ~AdsInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(AdsInitializationError error,
                                        const std::string& message) = 0;
};

}  // namespace engine
