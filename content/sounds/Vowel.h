#pragma once

#include "content/sounds/Envelope.h"
#include "content/sounds/Signal.h"

namespace content::synth {

/// A voiced sound: a buzz at a gliding pitch shaped by two gliding formants, like a spoken
/// syllable or a dog's woof.
struct Vowel {
    float Start = 0.0f;
    float Duration = 0.15f;
    float Pitch = 200.0f;
    /// Pitch reached at the end; 0 keeps Pitch.
    float EndPitch = 0.0f;
    float Amplitude = 1.0f;
    Envelope Shape{};
    float Formant1 = 700.0f;
    float Formant2 = 1200.0f;
    /// Formants reached at the end; 0 keeps the start's.
    float EndFormant1 = 0.0f;
    float EndFormant2 = 0.0f;

    /// Mixes the sound into `samples`; whatever falls past the end is left off.
    void AddTo(Samples& samples) const;
};

}  // namespace content::synth
