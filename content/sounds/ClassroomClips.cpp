/*
 * Synthesises the classroom's looping backgrounds from filtered noise and sung vowels. Babble is
 * built up from syllables to words to a whole buffer, and its random choices come from one
 * generator passed down by reference. Since that generator is seeded from a fixed name, the same
 * length and name give the same clip, and adding or reordering a draw changes everything after it.
 * The crowd layers six such voices, while a single pupil uses one.
 */
#include "content/sounds/ClassroomClips.h"

#include <algorithm>
#include <array>

#include "content/sounds/Noise.h"
#include "content/sounds/NoiseBurst.h"
#include "content/sounds/StateVariableFilter.h"
#include "content/sounds/Vowel.h"

namespace content::synth {

namespace {

// The two resonance frequencies, in hertz, that make a vowel recognisable.
struct Formants {
    float First;
    float Second;
};

// a, e, i, o, u
constexpr std::array<Formants, 5> kVowels{{
    {800.0f, 1250.0f},
    {500.0f, 1850.0f},
    {320.0f, 2250.0f},
    {520.0f, 900.0f},
    {360.0f, 800.0f},
}};

// Leaves room at both ends so that no syllable is cut at the loop's seam.
constexpr float kSeamGap = 0.05f;

// Scales a draw from 0 to 1 by the table size and truncates: 0.5 gives 2.5, so index 2, the "i".
// The clamp keeps the index valid should the product round up to 5.
Formants PickVowel(Noise& noise) {
    const auto index = static_cast<std::size_t>(noise.Range(0.0f, 1.0f) * kVowels.size());
    return kVowels[std::min(index, kVowels.size() - 1)];
}

// A consonant-like tick before the vowel makes the babble sound like words.
void AddSyllable(Samples& out, float at, float seconds, float pitch, Noise& noise) {
    NoiseBurst{.Start = at,
               .Duration = 0.018f,
               .Amplitude = 0.25f,
               .Shape = {.Attack = 0.002f, .Release = 0.01f},
               .Cutoff = noise.Range(2200.0f, 3600.0f),
               .Resonance = 1.5f}
        .AddTo(out, noise);
    const Formants from = PickVowel(noise);
    const Formants to = PickVowel(noise);
    // Starts 10 ms after the tick, which lasts 18 ms, so the two blend. The pitch usually falls: a
    // 150 Hz voice starts between 138 and 172.5 Hz and ends between 127.5 and 157.5 Hz.
    Vowel{.Start = at + 0.01f,
          .Duration = seconds,
          .Pitch = pitch * noise.Range(0.92f, 1.15f),
          .EndPitch = pitch * noise.Range(0.85f, 1.05f),
          .Shape = {.Attack = 0.015f, .Release = 0.045f},
          .Formant1 = from.First,
          .Formant2 = from.Second,
          .EndFormant1 = to.First,
          .EndFormant2 = to.Second}
        .AddTo(out);
}

// Words of two to five syllables with pauses between them, up to the loop's end.
void AddBabble(Samples& out, float length, float pitch, Noise& noise) {
    float at = kSeamGap + noise.Range(0.0f, 0.3f);
    while (true) {
        // The upper bound stays below 4 so that truncation gives 0 to 3, hence 2 to 5 syllables.
        const int syllables = 2 + static_cast<int>(noise.Range(0.0f, 3.99f));
        for (int syllable = 0; syllable < syllables; ++syllable) {
            const float seconds = noise.Range(0.09f, 0.2f);
            // The loop's only exit. The vowel ends 0.01 s after `at + seconds`, so at least 0.04 s
            // stays free before the seam. A buffer shorter than 0.19 s gets no syllable at all.
            if (at + seconds + kSeamGap > length) {
                return;
            }
            AddSyllable(out, at, seconds, pitch, noise);
            at += seconds + noise.Range(0.01f, 0.04f);
        }
        at += noise.Range(0.15f, 0.5f);
    }
}

struct Voice {
    std::string_view Name;
    float Pitch;
};

// Far enough apart in pitch that the pupils are told apart when they talk at once.
constexpr Voice kVoices[] = {
    {"classmate_bao_chatter", 150.0f},
    {"classmate_minh_chatter", 195.0f},
    {"classmate_vy_chatter", 250.0f},
    {"classmate_lan_chatter", 310.0f},
};

float VoicePitch(std::string_view name) {
    for (const Voice& voice : kVoices) {
        if (voice.Name == name) {
            return voice.Pitch;
        }
    }
    // Gives 150 to 309 Hz, the same on every call for a given name.
    return 150.0f + static_cast<float>(StableHash(name) % 160u);
}

// Works in place and in time order, since the one filter carries its state from each sample to the
// next.
void Muffle(Samples& samples, float cutoff) {
    StateVariableFilter filter;
    filter.Tune(cutoff, 0.7f);
    for (float& sample : samples) {
        sample = filter.Process(sample, FilterMode::LowPass);
    }
}

}  // namespace

Samples ClassroomNoisy(float length) {
    Samples out = Silence(length);
    Noise noise(StableHash("classroomNoisy"));
    for (float pitch : {140.0f, 175.0f, 210.0f, 245.0f, 280.0f, 320.0f}) {
        AddBabble(out, length, pitch, noise);
    }
    // A bed of low noise under the voices. Its 50 ms fades bring it to silence at both ends, so
    // the loop's seam doesn't click.
    NoiseBurst{.Duration = length,
               .Amplitude = 0.6f,
               .Shape = {.Attack = 0.05f, .Release = 0.05f},
               .Cutoff = 450.0f,
               .Resonance = 0.8f}
        .AddTo(out, noise);
    // Comes last so that it dulls the voices and the noise bed alike; anything added after it
    // would sound closer.
    Muffle(out, 1800.0f);
    return out;
}

Samples ClassroomSilence(float length) {
    Samples out = Silence(length);
    Noise noise(StableHash("classroomSilence"));
    NoiseBurst{.Duration = length,
               .Shape = {.Attack = 0.05f, .Release = 0.05f},
               .Mode = FilterMode::LowPass,
               .Cutoff = 260.0f}
        .AddTo(out, noise);
    return out;
}

Samples Chatter(float length, std::string_view name) {
    Samples out = Silence(length);
    Noise noise(StableHash(name));
    AddBabble(out, length, VoicePitch(name), noise);
    return out;
}

}  // namespace content::synth
