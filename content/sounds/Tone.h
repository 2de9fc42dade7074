#pragma once

#include <vector>

#include "content/sounds/Envelope.h"
#include "content/sounds/Signal.h"

namespace content::synth {

/// A pitched note: harmonics of a gliding, optionally wavering fundamental under an envelope.
struct Tone {
    float Start = 0.0f;
    float Duration = 0.1f;
    float Frequency = 440.0f;
    /// Frequency reached at the end, by an even glide in pitch; 0 keeps Frequency.
    float EndFrequency = 0.0f;
    float Amplitude = 1.0f;
    Envelope Shape{};
    /// Amplitude of each harmonic; the first is the fundamental.
    std::vector<float> Harmonics{1.0f};
    float VibratoRate = 0.0f;
    /// Vibrato swing as a fraction of the frequency.
    float VibratoDepth = 0.0f;

    /// Mixes the note into `samples`; whatever falls past the end is left off.
    void AddTo(Samples& samples) const;
};

}  // namespace content::synth
