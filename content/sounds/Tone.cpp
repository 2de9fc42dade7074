/*
 * Mixes a pitched note by wavetable: one period holding the allowed harmonics is built once, then
 * read at a moving phase, where glide and vibrato set the step and the envelope shapes the level.
 * Phase and glide are kept in double, so that rounding builds up less over a long note.
 */
#include "content/sounds/Tone.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content::synth {

namespace {

constexpr std::size_t kWaveSize = 512;
// A whole stride, 4 here, puts each wave point exactly on a sine table entry.
static_assert(kSineTableSize % kWaveSize == 0);

using Wave = std::array<float, kWaveSize + 1>;

// One period of the note's waveform, so that each sample costs one lookup however many
// harmonics it has. Harmonics that would fold back above half the sample rate are left out:
// they sound harsh.
Wave OnePeriod(const Tone& tone) {
    const float highest = std::max(tone.Frequency, tone.EndFrequency) * (1.0f + tone.VibratoDepth);
    const std::size_t stride = kSineTableSize / kWaveSize;
    Wave wave{};
    for (std::size_t h = 0; h < tone.Harmonics.size(); ++h) {
        const std::size_t harmonic = h + 1;
        // The limit is 10584 Hz: a steady 440 Hz keeps harmonic 24 (10560) and stops at 25
        // (11000). Later ones are higher still, so the loop can end.
        if (highest * static_cast<float>(harmonic) >= 0.48f * kSampleRate) {
            break;
        }
        for (std::size_t i = 0; i <= kWaveSize; ++i) {
            wave[i] += tone.Harmonics[h] * kSineTable[(harmonic * i * stride) % kSineTableSize];
        }
    }
    return wave;
}

// `turn` is in [0, 1).
float Lookup(const Wave& wave, double turn) {
    const double position = turn * kWaveSize;
    const auto index = std::min(static_cast<std::size_t>(position), kWaveSize - 1);
    const auto fraction = static_cast<float>(position - static_cast<double>(index));
    return wave[index] + (wave[index + 1] - wave[index]) * fraction;
}

}  // namespace

void Tone::AddTo(Samples& samples) const {
    const std::size_t first = SampleCount(Start);
    const std::size_t count = SampleCount(Duration);
    const std::size_t end = std::min(samples.size(), first + count);
    if (first >= end) {
        return;
    }
    const Wave wave = OnePeriod(*this);
    const float target = EndFrequency > 0.0f ? EndFrequency : Frequency;
    // The count-th root of the whole ratio: multiplying by it once per sample covers the glide in
    // count samples, at the same pace if the buffer ends sooner.
    const double glideStep = std::pow(static_cast<double>(target / Frequency), 1.0 / count);
    const float decayStep = Shape.DecayStep();
    double frequency = Frequency;
    double turn = 0.0;
    float level = Amplitude;
    for (std::size_t i = first; i < end; ++i) {
        const float time = static_cast<float>(i - first) / kSampleRate;
        samples[i] += Lookup(wave, turn) * level * Shape.Edges(time, Duration);
        const float vibrato =
            VibratoDepth > 0.0f ? 1.0f + VibratoDepth * Sine(VibratoRate * time) : 1.0f;
        // Vibrato bends only the step and does not feed into frequency, which carries the glide
        // alone.
        turn += frequency * vibrato / kSampleRate;
        turn -= turn >= 1.0 ? 1.0 : 0.0;
        frequency *= glideStep;
        level *= decayStep;
    }
}

}  // namespace content::synth
