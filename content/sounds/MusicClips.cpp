/*
 * Composes the longer musical clips from tones, struck bells and noise ticks. Jingles place their
 * notes at fixed times, while the bell, the warning pulses and the menu tune divide the requested
 * length into a whole number of equal steps. The menu tune is data: a table of bars, each played
 * as melody, bass and ticks laid over one another. The warning's pulse count follows the length,
 * so a longer clip also climbs higher.
 */
#include "content/sounds/MusicClips.h"

#include <array>

#include "content/sounds/Noise.h"
#include "content/sounds/NoiseBurst.h"
#include "content/sounds/Strike.h"
#include "content/sounds/Tone.h"

namespace content::synth {

namespace {

// A note of a tune: its MIDI number (0 rests) and how many eighths it lasts.
struct Note {
    int Pitch;
    int Eighths;
};

// The lengths in Melody must add up to kEighthsPerBar, as they do in each row of the table;
// otherwise the tune drifts against the bass and ticks, which always fill four beats.
struct Bar {
    int Root;  // the bass note's MIDI number
    std::array<Note, 6> Melody;
};

constexpr int kEighthsPerBar = 8;
// Four beats of 60 / 128 s each. The sixteen bars of the tune therefore take 30 s at this pace.
constexpr float kMenuBarSeconds = 1.875f;  // 128 beats a minute

// I-vi-IV-V twice, then a lift through IV-V-iii-vi and home. Unused note slots last 0 eighths.
constexpr std::array<Bar, 16> kMenuTune{{
    {48, {{{76, 1}, {79, 1}, {84, 2}, {79, 1}, {76, 1}, {79, 2}}}},
    {45, {{{81, 2}, {79, 1}, {76, 1}, {72, 2}, {76, 2}}}},
    {41, {{{77, 1}, {81, 1}, {84, 2}, {81, 1}, {77, 1}, {81, 2}}}},
    {43, {{{79, 3}, {77, 1}, {76, 2}, {74, 2}}}},
    {48, {{{76, 1}, {79, 1}, {84, 2}, {79, 1}, {76, 1}, {79, 2}}}},
    {45, {{{81, 2}, {84, 1}, {81, 1}, {79, 2}, {76, 2}}}},
    {41, {{{77, 2}, {76, 1}, {74, 1}, {76, 2}, {77, 2}}}},
    {43, {{{79, 4}, {0, 4}}}},
    {41, {{{81, 1}, {81, 1}, {84, 2}, {81, 2}, {77, 2}}}},
    {43, {{{79, 1}, {79, 1}, {83, 2}, {79, 2}, {74, 2}}}},
    {40, {{{76, 1}, {79, 1}, {83, 2}, {79, 2}, {76, 2}}}},
    {45, {{{81, 2}, {79, 1}, {81, 1}, {84, 4}}}},
    {41, {{{84, 1}, {81, 1}, {77, 2}, {81, 1}, {84, 1}, {86, 2}}}},
    {43, {{{86, 1}, {83, 1}, {79, 2}, {83, 1}, {86, 1}, {83, 2}}}},
    {48, {{{84, 2}, {79, 2}, {76, 2}, {79, 2}}}},
    {48, {{{84, 4}, {0, 4}}}},
}};

// Each note rings 0.25 s beyond its written length and so overlaps the next. The tune's last bar
// ends in a rest of about 0.94 s, long enough for the final note to die away.
void AddMelodyNote(Samples& out, float at, float seconds, int pitch) {
    Tone{.Start = at,
         .Duration = seconds + 0.25f,
         .Frequency = NoteFrequency(static_cast<float>(pitch)),
         .Amplitude = 0.5f,
         .Shape = {.Attack = 0.006f, .Decay = 0.3f, .Release = 0.12f},
         .Harmonics = {1.0f, 0.35f, 0.12f, 0.05f}}
        .AddTo(out);
}

// Root on the beat, fifth on the off-beat, each fading like a plucked string.
void AddBass(Samples& out, float at, float beatSeconds, int root) {
    for (int beat = 0; beat < 4; ++beat) {
        // Seven semitones make a fifth, so root 48 plays 48, 55, 48, 55.
        const int pitch = root + (beat % 2 == 0 ? 0 : 7);
        // Only the odd harmonics sound, which gives a round, hollow tone. Stopping at 90% of the
        // beat leaves a small gap that keeps the notes distinct.
        Tone{.Start = at + beatSeconds * beat,
             .Duration = beatSeconds * 0.9f,
             .Frequency = NoteFrequency(static_cast<float>(pitch)),
             .Amplitude = 0.45f,
             .Shape = {.Attack = 0.005f, .Decay = 0.18f, .Release = 0.05f},
             .Harmonics = {1.0f, 0.0f, 0.11f, 0.0f, 0.04f}}
            .AddTo(out);
    }
}

void AddTicks(Samples& out, float at, float beatSeconds, Noise& noise) {
    for (int beat = 0; beat < 4; ++beat) {
        // The added 0.5 puts each tick halfway between beats, so it answers the bass.
        NoiseBurst{.Start = at + beatSeconds * (beat + 0.5f),
                   .Duration = 0.04f,
                   .Amplitude = 0.12f,
                   .Shape = {.Attack = 0.001f, .Decay = 0.01f},
                   .Mode = FilterMode::HighPass,
                   .Cutoff = 6000.0f}
            .AddTo(out, noise);
    }
}

void AddBar(Samples& out, const Bar& bar, float at, float barSeconds, Noise& noise) {
    const float eighth = barSeconds / kEighthsPerBar;
    float noteAt = at;
    for (const Note& note : bar.Melody) {
        if (note.Pitch != 0) {
            AddMelodyNote(out, noteAt, eighth * note.Eighths, note.Pitch);
        }
        // Advances for rests too: {79, 4}, {0, 4} plays half a bar and leaves the other half
        // silent. An unused slot has pitch 0 and length 0, so it neither sounds nor moves the
        // time.
        noteAt += eighth * note.Eighths;
    }
    AddBass(out, at, barSeconds / 4.0f, bar.Root);
    AddTicks(out, at, barSeconds / 4.0f, noise);
}

// Returns the tone unmixed so that a caller can still bend it, as EndByBeingDetected does with its
// last note.
Tone Brass(float at, float seconds, float note) {
    return Tone{.Start = at,
                .Duration = seconds,
                .Frequency = NoteFrequency(note),
                .Shape = {.Attack = 0.04f, .Release = 0.08f},
                .Harmonics = {1.0f, 0.75f, 0.5f, 0.32f, 0.2f, 0.1f}};
}

// A small bell's partials, struck by the clapper.
Strike BellStrike(float at) {
    return Strike{.Fundamental = {.Start = at,
                                  .Duration = 0.12f,
                                  .Frequency = 1180.0f,
                                  .Shape = {.Attack = 0.001f, .Decay = 0.05f, .Release = 0.03f}},
                  .Overtones = {{2.0f, 0.5f}, {2.76f, 0.3f}, {5.4f, 0.15f}}};
}

}  // namespace

Samples EndByBeingDetected(float length) {
    Samples out = Silence(length);
    const float notes[] = {63.0f, 62.0f, 61.0f};  // E flat, D, D flat: each a step sadder
    for (int i = 0; i < 3; ++i) {
        Brass(0.35f * i, 0.32f, notes[i]).AddTo(out);
    }
    // Starts at 3 × 0.35 s, right in step with the three notes before it. It is then made to sag
    // by half a semitone, with a wobble and a long fade; these changes have to come before AddTo.
    Tone last = Brass(1.05f, 0.9f, 60.0f);
    last.EndFrequency = NoteFrequency(59.5f);
    last.VibratoRate = 6.0f;
    last.VibratoDepth = 0.018f;
    last.Shape.Release = 0.4f;
    last.AddTo(out);
    return out;
}

Samples EndByHungryOrThirsty(float length) {
    Samples out = Silence(length);
    const float notes[] = {79.0f, 76.0f, 72.0f, 69.0f};  // G, E, C, A: down to a minor close
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        // Notes start 0.32 s apart but last 0.4 s, so each fades over its final 0.08 s just as the
        // next one enters. The last note lasts longer and decays more slowly to close the phrase.
        Tone{.Start = 0.32f * i,
             .Duration = last ? 0.75f : 0.4f,
             .Frequency = NoteFrequency(notes[i]),
             .Shape = {.Attack = 0.01f, .Decay = last ? 0.35f : 0.2f, .Release = 0.08f},
             .Harmonics = {1.0f, 0.3f, 0.1f}}
            .AddTo(out);
    }
    return out;
}

Samples EndByTimesUp(float length) {
    Samples out = Silence(length);
    const int strikes = Repeats(length, 1.0f / 16.0f);
    // About a sixteenth of a second, shorter than a strike's 0.12 s, so the strikes overlap into
    // one continuous ring.
    const float spacing = length / static_cast<float>(strikes);
    for (int strike = 0; strike < strikes; ++strike) {
        BellStrike(spacing * strike).AddTo(out);
    }
    return out;
}

Samples DogPrepareToTurn(float length) {
    Samples out = Silence(length);
    const int pulses = Repeats(length, 0.125f);
    const float spacing = length / static_cast<float>(pulses);
    for (int pulse = 0; pulse < pulses; ++pulse) {
        // One semitone higher per pulse, and louder: with 8 pulses the level goes from 0.5 to
        // 0.9375. Sounding for 70% of the step keeps the pulses separate.
        Tone{.Start = spacing * pulse,
             .Duration = spacing * 0.7f,
             .Frequency = NoteFrequency(64.0f + static_cast<float>(pulse)),
             .Amplitude = 0.5f + 0.5f * static_cast<float>(pulse) / static_cast<float>(pulses),
             .Shape = {.Attack = 0.008f, .Release = 0.03f},
             .Harmonics = {1.0f, 0.4f, 0.15f}}
            .AddTo(out);
    }
    // The drone holds two octaves below the first pulse, so the climb is heard against a fixed
    // note.
    Tone{.Duration = length,
         .Frequency = NoteFrequency(40.0f),
         .Amplitude = 0.35f,
         .Shape = {.Attack = 0.02f, .Release = 0.02f},
         .Harmonics = {1.0f, 0.5f}}
        .AddTo(out);
    return out;
}

Samples MenuMusic(float length) {
    Samples out = Silence(length);
    Noise noise(StableHash("MenuMusic"));
    const int bars = Repeats(length, kMenuBarSeconds);
    // The tempo bends slightly so that whole bars fill the length: 16 bars over 31 s would last
    // 1.9375 s each.
    const float barSeconds = length / static_cast<float>(bars);
    for (int bar = 0; bar < bars; ++bar) {
        // The remainder starts the table again after sixteen bars, so a long clip repeats the
        // tune.
        AddBar(out, kMenuTune[static_cast<std::size_t>(bar) % kMenuTune.size()], barSeconds * bar,
               barSeconds, noise);
    }
    return out;
}

}  // namespace content::synth
