/*
 * Mixes filtered noise into a buffer one sample at a time: a draw from the caller's generator
 * passes through a filter, then is scaled by a decaying level and the envelope's edges. The filter
 * is local, so each burst starts it from rest.
 */
#include "content/sounds/NoiseBurst.h"

#include <algorithm>
#include <cmath>

namespace content::synth {

namespace {

// Retuning is the costly part of a sweep; every few samples is smooth enough to hear as a glide.
constexpr std::size_t kRetuneInterval = 16;

}  // namespace

void NoiseBurst::AddTo(Samples& samples, Noise& noise) const {
    const std::size_t first = SampleCount(Start);
    const std::size_t count = SampleCount(Duration);
    const std::size_t end = std::min(samples.size(), first + count);
    if (first >= end) {
        return;
    }
    const float target = EndCutoff > 0.0f ? EndCutoff : Cutoff;
    const float decayStep = Shape.DecayStep();
    StateVariableFilter filter;
    float level = Amplitude;
    for (std::size_t i = first; i < end; ++i) {
        const std::size_t offset = i - first;
        if (offset % kRetuneInterval == 0) {
            // Progress is measured against the full count, not the clipped end, so a burst cut
            // short by the buffer still glides at its own pace: 1000 to 4000 Hz is at 2000
            // halfway.
            const float progress = static_cast<float>(offset) / static_cast<float>(count);
            filter.Tune(Cutoff * std::pow(target / Cutoff, progress), Resonance);
        }
        const float time = static_cast<float>(offset) / kSampleRate;
        samples[i] += filter.Process(noise.Next(), Mode) * level * Shape.Edges(time, Duration);
        level *= decayStep;
    }
}

}  // namespace content::synth
