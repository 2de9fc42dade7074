/*
 * Builds a strike from tones: the fundamental as given, then for each overtone a pure copy scaled
 * by its ratio and amplitude.
 */
#include "content/sounds/Strike.h"

namespace content::synth {

void Strike::AddTo(Samples& samples) const {
    Fundamental.AddTo(samples);
    for (const auto& [ratio, amplitude] : Overtones) {
        Tone overtone = Fundamental;
        overtone.Frequency *= ratio;
        // An EndFrequency of 0 stays 0, which still means no glide.
        overtone.EndFrequency *= ratio;
        overtone.Amplitude *= amplitude;
        overtone.Shape.Decay /= ratio;
        overtone.Harmonics = {1.0f};
        overtone.AddTo(samples);
    }
}

}  // namespace content::synth
