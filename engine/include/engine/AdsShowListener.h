#pragma once

#include <string>

#include "engine/AdsTypes.h"

namespace engine {

/// Told what became of a full-screen ad asked to show, on the main thread at the start of a
/// later frame: a failure, or its start, the player's clicks and how it ended.
class AdsShowListener {
public:
    virtual ~AdsShowListener() = default;
    virtual void OnShowFailure(const std::string& adUnitId, AdsShowError error,
                               const std::string& message) = 0;
    virtual void OnShowStart(const std::string& adUnitId) = 0;
    virtual void OnShowClick(const std::string& adUnitId) = 0;
    virtual void OnShowComplete(const std::string& adUnitId, AdsShowCompletionState state) = 0;
};

}  // namespace engine
