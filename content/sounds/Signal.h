#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Plain sample buffers at one rate: what every clip made by code is built from.
namespace content::synth {

inline constexpr int kSampleRate = 22050;
using Samples = std::vector<float>;

/// Samples in `seconds`, rounded; 0 for a negative or non-finite length.
std::size_t SampleCount(float seconds);
/// How many whole repeats of a pattern `patternSeconds` long fill `length`, at least one: a loop
/// made of whole repeats keeps its pattern's pace at any length and loops on the beat.
int Repeats(float length, float patternSeconds);
/// A silent buffer `seconds` long.
Samples Silence(float seconds);
inline constexpr std::size_t kSineTableSize = 2048;
/// sin(2π·i / kSineTableSize) for i from 0 to kSineTableSize: the last entry repeats the first,
/// so that interpolation never wraps.
extern const std::array<float, kSineTableSize + 1> kSineTable;

/// sin(2π·cycles) from the table: cheap enough for every oscillator of every clip. Inline, since
/// it runs millions of times when the clips are made.
inline float Sine(double cycles) {
    const auto whole = static_cast<long long>(cycles);
    double turn = cycles - static_cast<double>(whole);
    turn += turn < 0.0 ? 1.0 : 0.0;
    const double position = turn * kSineTableSize;
    const auto index = std::min(static_cast<std::size_t>(position), kSineTableSize - 1);
    const auto fraction = static_cast<float>(position - static_cast<double>(index));
    return kSineTable[index] + (kSineTable[index + 1] - kSineTable[index]) * fraction;
}
/// Frequency in Hz of MIDI note `note` (69 is A4 at 440 Hz).
float NoteFrequency(float note);
/// Scales the buffer so that its largest magnitude is `peak`; a silent buffer stays silent.
void Normalize(Samples& samples, float peak);
/// Ramps the first and last few milliseconds from and to zero, so that a clip starts, stops and
/// loops without a click.
void FadeEdges(Samples& samples);
/// A hash of `text` that is the same on every platform: clip seeds and voices come from it.
std::uint32_t StableHash(std::string_view text);

}  // namespace content::synth
