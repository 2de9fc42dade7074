/*
 * Supplies the groundwork for making clips: time-to-sample conversion, the sine table, note
 * pitches, level and edge shaping, and a text hash. The table is computed at compile time, and the
 * functions keep no state of their own; Silence and FadeEdges both size their work through
 * SampleCount.
 */
#include "content/sounds/Signal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace content::synth {

namespace {

constexpr float kEdgeSeconds = 0.008f;

// A Taylor series, so that the table is made at compile time, before anything can use it.
constexpr double SineOf(double radians) {
    double term = radians;
    double sum = radians;
    for (int n = 1; n < 14; ++n) {
        term *= -radians * radians / ((2.0 * n) * (2.0 * n + 1.0));
        sum += term;
    }
    return sum;
}

constexpr std::array<float, kSineTableSize + 1> MakeSineTable() {
    std::array<float, kSineTableSize + 1> table{};
    for (std::size_t i = 0; i <= kSineTableSize; ++i) {
        double radians = 2.0 * std::numbers::pi * static_cast<double>(i) / kSineTableSize;
        // Angles past pi drop by a full turn, since a series cut short is most accurate near zero:
        // entry 1536 becomes -pi/2, and the last entry becomes exactly 0, like the first.
        radians -= radians > std::numbers::pi ? 2.0 * std::numbers::pi : 0.0;
        table[i] = static_cast<float>(SineOf(radians));
    }
    return table;
}

}  // namespace

const std::array<float, kSineTableSize + 1> kSineTable = MakeSineTable();

std::size_t SampleCount(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        return 0;
    }
    return static_cast<std::size_t>(std::lround(static_cast<double>(seconds) * kSampleRate));
}

int Repeats(float length, float patternSeconds) {
    // 10 seconds of a 4-second pattern is 2.5, which lround takes up to 3.
    return std::max(1, static_cast<int>(std::lround(length / patternSeconds)));
}

Samples Silence(float seconds) {
    return Samples(SampleCount(seconds), 0.0f);
}

float NoteFrequency(float note) {
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

void Normalize(Samples& samples, float peak) {
    float largest = 0.0f;
    for (float sample : samples) {
        largest = std::max(largest, std::abs(sample));
    }
    if (largest == 0.0f) {
        return;
    }
    const float gain = peak / largest;
    for (float& sample : samples) {
        sample *= gain;
    }
}

void FadeEdges(Samples& samples) {
    // Half the buffer at most, so the two ramps never overlap; in a longer clip 0.008 s is 176
    // samples.
    const std::size_t edge = std::min(SampleCount(kEdgeSeconds), samples.size() / 2);
    for (std::size_t i = 0; i < edge; ++i) {
        const float gain = static_cast<float>(i) / static_cast<float>(edge);
        samples[i] *= gain;
        samples[samples.size() - 1 - i] *= gain;
    }
}

std::uint32_t StableHash(std::string_view text) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (char c : text) {
        // The cast gives bytes above 127 the same value whether char is signed or not.
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return hash;
}

}  // namespace content::synth
