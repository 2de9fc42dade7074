#pragma once

#include "content/sounds/Envelope.h"
#include "content/sounds/Noise.h"
#include "content/sounds/Signal.h"
#include "content/sounds/StateVariableFilter.h"

namespace content::synth {

/// Filtered noise under an envelope, the filter gliding from Cutoff to EndCutoff: crunches,
/// whooshes, scratches and the hum of a room.
struct NoiseBurst {
    float Start = 0.0f;
    float Duration = 0.1f;
    float Amplitude = 1.0f;
    Envelope Shape{};
    FilterMode Mode = FilterMode::BandPass;
    float Cutoff = 1000.0f;
    /// Cutoff reached at the end, by an even glide in pitch; 0 keeps Cutoff.
    float EndCutoff = 0.0f;
    float Resonance = 0.7f;

    /// Mixes the burst into `samples`, drawing from `noise`; whatever falls past the end is left
    /// off.
    void AddTo(Samples& samples, Noise& noise) const;
};

}  // namespace content::synth
