/*
 * Turns a cutoff and a resonance into the coefficients Process multiplies by, without touching the
 * filter's state.
 */
#include "content/sounds/StateVariableFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/sounds/Signal.h"

namespace content::synth {

void StateVariableFilter::Tune(float cutoff, float resonance) {
    // The tangent shoots up near half the sample rate, so the clamp stops at 9922.5 Hz.
    const float nyquistSafe = 0.45f * kSampleRate;
    const float g =
        std::tan(std::numbers::pi_v<float> * std::clamp(cutoff, 20.0f, nyquistSafe) / kSampleRate);
    _k = 1.0f / std::max(resonance, 0.1f);
    _a1 = 1.0f / (1.0f + g * (g + _k));
    _a2 = g * _a1;
    _a3 = g * _a2;
}

}  // namespace content::synth
