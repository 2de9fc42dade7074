/*
 * Mixes a voiced sound: a ramp wave at the gliding pitch feeds two band-pass filters side by side,
 * and their weighted sum is scaled by the decaying level and the envelope's edges. Pitch moves at
 * every sample, while the costlier formant tuning is refreshed once per kRetuneInterval samples.
 */
#include "content/sounds/Vowel.h"

#include <algorithm>

#include "content/sounds/StateVariableFilter.h"

namespace content::synth {

namespace {

constexpr std::size_t kRetuneInterval = 16;
constexpr float kFormantResonance = 6.0f;
// The second formant is quieter in speech; at full level it sounds nasal.
constexpr float kSecondFormantLevel = 0.5f;

// Even in Hz rather than in pitch: 200 to 100 is at 150 halfway. A target of 0 or less keeps the
// start.
float Glide(float from, float to, float progress) {
    return to > 0.0f ? from + (to - from) * progress : from;
}

}  // namespace

void Vowel::AddTo(Samples& samples) const {
    const std::size_t first = SampleCount(Start);
    const std::size_t count = SampleCount(Duration);
    const std::size_t end = std::min(samples.size(), first + count);
    if (first >= end) {
        return;
    }
    const float decayStep = Shape.DecayStep();
    StateVariableFilter low;
    StateVariableFilter high;
    double turn = 0.0;
    float level = Amplitude;
    for (std::size_t i = first; i < end; ++i) {
        const std::size_t offset = i - first;
        const float progress = static_cast<float>(offset) / static_cast<float>(count);
        // Offset 0 passes the test, so both filters are tuned before their first sample; untuned,
        // their zero coefficients would give silence.
        if (offset % kRetuneInterval == 0) {
            low.Tune(Glide(Formant1, EndFormant1, progress), kFormantResonance);
            high.Tune(Glide(Formant2, EndFormant2, progress), kFormantResonance);
        }
        // A falling ramp, like the glottis' pulses, rich in the harmonics the formants pick.
        const auto buzz = static_cast<float>(1.0 - 2.0 * turn);
        const float voiced = low.Process(buzz, FilterMode::BandPass) +
                             kSecondFormantLevel * high.Process(buzz, FilterMode::BandPass);
        const float time = static_cast<float>(offset) / kSampleRate;
        samples[i] += voiced * level * Shape.Edges(time, Duration);
        turn += Glide(Pitch, EndPitch, progress) / kSampleRate;
        turn -= turn >= 1.0 ? 1.0 : 0.0;
        level *= decayStep;
    }
}

}  // namespace content::synth
