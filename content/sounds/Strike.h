#pragma once

#include <utility>
#include <vector>

#include "content/sounds/Signal.h"
#include "content/sounds/Tone.h"

namespace content::synth {

/// A struck sound, as of metal or plastic: overtones that are no harmonics, each a pure tone that
/// dies sooner the higher it is.
struct Strike {
    /// The lowest partial: its pitch, timing and envelope are the whole strike's.
    Tone Fundamental;
    /// Frequency ratio to the fundamental and relative amplitude of each overtone.
    std::vector<std::pair<float, float>> Overtones{};

    /// Mixes the strike into `samples`; whatever falls past the end is left off.
    void AddTo(Samples& samples) const;
};

}  // namespace content::synth
