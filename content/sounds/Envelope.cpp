/*
 * Turns a positive Decay into a per-sample factor whose product after Decay seconds is 1/e.
 */
#include "content/sounds/Envelope.h"

#include <cmath>

#include "content/sounds/Signal.h"

namespace content::synth {

float Envelope::DecayStep() const {
    return Decay > 0.0f ? std::exp(-1.0f / (Decay * kSampleRate)) : 1.0f;
}

}  // namespace content::synth
