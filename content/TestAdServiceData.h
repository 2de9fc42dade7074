#pragma once

namespace content {

/// How the runner's test ad service behaves: how long its full-screen ads play, and the faults
/// it fakes.
struct TestAdServiceData {
    float InterstitialSeconds = 3.0f;
    float RewardedSeconds = 5.0f;
    bool FailInitialization = false;
    bool FailLoad = false;
    bool FailShow = false;
    bool PlayerSkips = false;
};

}  // namespace content
