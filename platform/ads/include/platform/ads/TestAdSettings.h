#pragma once

#include "engine/Vector2.h"

namespace platform::ads {

/// How our test ad service behaves, and the faults it fakes so that every error path of the
/// game can be reached.
struct TestAdSettings {
    /// Seconds an interstitial plays before it can be closed.
    float InterstitialSeconds = 3.0f;
    /// Seconds a rewarded ad counts down before its reward is earned.
    float RewardedSeconds = 5.0f;
    /// True when a player at the screen closes a finished ad; otherwise (headless, scripted) a
    /// full-screen ad ends by itself when its time is up.
    bool PlayerCloses = false;
    /// The screen the ads are laid out on, in the pointer's pixels.
    engine::Vector2 ScreenSize{1280.0f, 720.0f};

    /// Faults: initialisation fails; every load fails; every show fails; the player skips every
    /// full-screen ad as soon as it starts.
    bool FailInitialization = false;
    bool FailLoad = false;
    bool FailShow = false;
    bool PlayerSkips = false;
};

}  // namespace platform::ads
