/*
 * Synthesises the short effects by mixing a few shaped layers into a silent buffer. Noise bursts
 * give the crunches, scrapes and thuds, tones give pops and pings, and vowels give the barks.
 * Helpers add one bite, slurp, whoosh, pop or woof at a time, and the public recipes place them in
 * the clip. Generators are seeded from fixed names, so a recipe gives the same clip each time for
 * the same length. The looping recipes stretch their spacing to fill the length, while the others
 * use fixed times.
 */
#include "content/sounds/EffectClips.h"

#include "content/sounds/Noise.h"
#include "content/sounds/NoiseBurst.h"
#include "content/sounds/Strike.h"
#include "content/sounds/Tone.h"
#include "content/sounds/Vowel.h"

namespace content::synth {

namespace {

void AddBite(Samples& out, float at, Noise& noise) {
    for (int crackle = 0; crackle < 6; ++crackle) {
        NoiseBurst{.Start = at + 0.011f * crackle + noise.Range(0.0f, 0.004f),
                   .Duration = 0.03f,
                   .Amplitude = 1.0f - 0.12f * crackle,
                   .Shape = {.Attack = 0.001f, .Decay = 0.008f, .Release = 0.005f},
                   .Cutoff = noise.Range(1400.0f, 2600.0f),
                   .Resonance = 1.5f}
            .AddTo(out, noise);
    }
    // A short falling tone under the crackles gives the bite some body.
    Tone{.Start = at,
         .Duration = 0.06f,
         .Frequency = 150.0f,
         .EndFrequency = 90.0f,
         .Amplitude = 0.25f,
         .Shape = {.Attack = 0.002f, .Decay = 0.025f}}
        .AddTo(out);
}

// The band of noise sweeps from 500 up to 1500 Hz, which makes the suction seem to rise.
void AddSlurp(Samples& out, float at, float seconds, Noise& noise) {
    NoiseBurst{.Start = at,
               .Duration = seconds,
               .Amplitude = 0.8f,
               .Shape = {.Attack = 0.08f, .Release = 0.12f},
               .Cutoff = 500.0f,
               .EndCutoff = 1500.0f,
               .Resonance = 4.0f}
        .AddTo(out, noise);
    for (int bubble = 0; bubble < 4; ++bubble) {
        // The latest start leaves 60 ms for a 35 ms bubble, so it ends before the slurp does. This
        // needs `seconds` above 0.11, or the two bounds would swap.
        Tone{.Start = at + noise.Range(0.05f, seconds - 0.06f),
             .Duration = 0.035f,
             .Frequency = noise.Range(280.0f, 420.0f),
             .EndFrequency = noise.Range(700.0f, 900.0f),
             .Amplitude = 0.35f,
             .Shape = {.Attack = 0.004f, .Release = 0.015f}}
            .AddTo(out);
    }
}

void AddWhoosh(Samples& out, float from, float to, float amplitude, Envelope shape) {
    Noise noise(StableHash("whoosh"));
    NoiseBurst{.Duration = 0.48f,
               .Amplitude = amplitude,
               .Shape = shape,
               .Cutoff = from,
               .EndCutoff = to,
               .Resonance = 1.2f}
        .AddTo(out, noise);
}

// Decay is a third of the duration, so the level has fallen to about 5% by the end whatever length
// is asked for.
void AddPop(Samples& out, float from, float to, float seconds) {
    Tone{.Duration = seconds,
         .Frequency = from,
         .EndFrequency = to,
         .Shape = {.Attack = 0.002f, .Decay = seconds / 3.0f, .Release = 0.02f},
         .Harmonics = {1.0f, 0.2f}}
        .AddTo(out);
}

// The pitch drops while both formants climb, like a mouth opening on a falling voice.
void AddWoof(Samples& out, float at, float amplitude) {
    Vowel{.Start = at,
          .Duration = 0.24f,
          .Pitch = 330.0f,
          .EndPitch = 190.0f,
          .Amplitude = amplitude,
          .Shape = {.Attack = 0.012f, .Decay = 0.12f, .Release = 0.06f},
          .Formant1 = 420.0f,
          .Formant2 = 900.0f,
          .EndFormant1 = 620.0f,
          .EndFormant2 = 1100.0f}
        .AddTo(out);
    // Seeded afresh on each call, so each woof has the same breath, and scaled by `amplitude` so
    // that a quieter woof keeps the same balance.
    Noise breath(StableHash("woof"));
    NoiseBurst{.Start = at,
               .Duration = 0.08f,
               .Amplitude = 0.15f * amplitude,
               .Shape = {.Attack = 0.005f, .Decay = 0.03f},
               .Cutoff = 1200.0f}
        .AddTo(out, breath);
}

// Only describes the sound; the caller must call AddTo to mix it in. `note` is a MIDI number.
Strike Chime(float at, float note) {
    return Strike{.Fundamental = {.Start = at,
                                  .Duration = 0.45f,
                                  .Frequency = NoteFrequency(note),
                                  .Shape = {.Attack = 0.003f, .Decay = 0.3f, .Release = 0.05f}},
                  .Overtones = {{2.0f, 0.3f}, {4.1f, 0.12f}}};
}

}  // namespace

Samples Eating(float length) {
    Samples out = Silence(length);
    Noise noise(StableHash("eating"));
    // The bites speed up slightly, and since they share one generator no two get the same crackle.
    for (float at : {0.0f, 0.1f, 0.19f}) {
        AddBite(out, at, noise);
    }
    return out;
}

Samples Drinking(float length) {
    Samples out = Silence(length);
    Noise noise(StableHash("drinking"));
    const int slurps = Repeats(length, 0.5f);
    // Dividing the length by the whole count makes the slurps fill it exactly. With a spacing of
    // 0.5 s, a slurp runs from 0.03 to 0.405 s, leaving a short breath before the next.
    const float spacing = length / static_cast<float>(slurps);
    for (int slurp = 0; slurp < slurps; ++slurp) {
        AddSlurp(out, spacing * slurp + 0.03f, spacing * 0.75f, noise);
    }
    return out;
}

Samples DogTurning(float length) {
    Samples out = Silence(length);
    // The slow attack puts the peak almost halfway through, so the sound swells as it climbs.
    AddWhoosh(out, 300.0f, 2200.0f, 1.0f, {.Attack = 0.22f, .Release = 0.26f});
    return out;
}

Samples DogTurnBack(float length) {
    Samples out = Silence(length);
    // Peaks early, after 0.1 s, and then trails off for the remaining 0.38 s.
    AddWhoosh(out, 1600.0f, 280.0f, 0.7f, {.Attack = 0.1f, .Release = 0.38f});
    return out;
}

Samples DogWriting(float length) {
    Samples out = Silence(length);
    Noise noise(StableHash("dogWriting"));
    const int strokes = Repeats(length, 0.25f);
    const float spacing = length / static_cast<float>(strokes);
    for (int stroke = 0; stroke < strokes; ++stroke) {
        // With a spacing of 0.25 s a stroke starts up to 0.04 s late and lasts at most 0.175 s, so
        // it ends by 0.215 s and never runs into the next one.
        const float at = spacing * stroke + noise.Range(0.01f, 0.04f);
        const float seconds = spacing * noise.Range(0.45f, 0.7f);
        NoiseBurst{.Start = at,
                   .Duration = seconds,
                   .Amplitude = noise.Range(0.6f, 1.0f),
                   .Shape = {.Attack = 0.01f, .Release = 0.04f},
                   .Cutoff = noise.Range(2200.0f, 2800.0f),
                   .EndCutoff = noise.Range(2600.0f, 3400.0f),
                   .Resonance = 2.5f}
            .AddTo(out, noise);
        // A 12 ms tap at the start of the scrape, for the chalk touching the board.
        Tone{.Start = at, .Duration = 0.012f, .Frequency = 1100.0f, .Amplitude = 0.3f}.AddTo(out);
    }
    return out;
}

Samples HandPick(float length) {
    Samples out = Silence(length);
    AddPop(out, 420.0f, 880.0f, 0.08f);
    return out;
}

Samples HandDrop(float length) {
    Samples out = Silence(length);
    AddPop(out, 520.0f, 200.0f, 0.1f);
    Noise noise(StableHash("handDrop"));
    // Low-passed noise that starts together with the pop and ends before it, so the two are heard
    // as one landing.
    NoiseBurst{.Duration = 0.06f,
               .Amplitude = 0.5f,
               .Shape = {.Attack = 0.002f, .Decay = 0.02f},
               .Mode = FilterMode::LowPass,
               .Cutoff = 600.0f}
        .AddTo(out, noise);
    return out;
}

Samples TraSuaCollision(float length) {
    Samples out = Silence(length);
    // The overtones aren't whole multiples of 980 Hz, so the result sounds like a struck object
    // and not like a musical note.
    Strike{.Fundamental = {.Duration = 0.12f,
                           .Frequency = 980.0f,
                           .Shape = {.Attack = 0.001f, .Decay = 0.03f, .Release = 0.03f}},
           .Overtones = {{2.32f, 0.5f}, {3.9f, 0.25f}}}
        .AddTo(out);
    return out;
}

Samples BanhNCDCollision(float length) {
    Samples out = Silence(length);
    Noise noise(StableHash("banhNCDCollision"));
    // Low-passed noise makes the contact soft; the falling tone below adds a little weight.
    NoiseBurst{.Duration = 0.08f,
               .Shape = {.Attack = 0.002f, .Decay = 0.025f},
               .Mode = FilterMode::LowPass,
               .Cutoff = 900.0f}
        .AddTo(out, noise);
    Tone{.Duration = 0.08f,
         .Frequency = 220.0f,
         .EndFrequency = 130.0f,
         .Amplitude = 0.5f,
         .Shape = {.Attack = 0.002f, .Decay = 0.03f}}
        .AddTo(out);
    return out;
}

Samples BuyItem(float length) {
    Samples out = Silence(length);
    Noise noise(StableHash("buyItem"));
    NoiseBurst{.Duration = 0.03f,
               .Amplitude = 0.6f,
               .Shape = {.Attack = 0.001f, .Decay = 0.008f},
               .Cutoff = 3000.0f,
               .Resonance = 1.0f}
        .AddTo(out, noise);
    // Starts exactly when the 0.03 s click ends. The second note follows 0.1 s later while this
    // one still rings.
    Chime(0.03f, 83.0f).AddTo(out);  // B5
    Chime(0.13f, 88.0f).AddTo(out);  // E6
    return out;
}

Samples PickUp(float length) {
    Samples out = Silence(length);
    AddPop(out, 300.0f, 1100.0f, 0.07f);
    // Enters 10 ms before the 70 ms pop ends, so the pop runs into the ping without a gap.
    Tone{.Start = 0.06f,
         .Duration = 0.15f,
         .Frequency = NoteFrequency(84.0f),
         .Amplitude = 0.3f,
         .Shape = {.Attack = 0.003f, .Decay = 0.05f, .Release = 0.03f}}
        .AddTo(out);
    return out;
}

Samples DogBark(float length) {
    Samples out = Silence(length);
    AddWoof(out, 0.0f, 1.0f);
    // The first woof lasts 0.24 s, so 0.06 s of silence separates the two.
    AddWoof(out, 0.3f, 0.8f);
    return out;
}

Samples ButtonClick(float length) {
    Samples out = Silence(length);
    // At 0.04 s the pop's fixed 0.02 s release takes up half of it, which keeps the click short.
    AddPop(out, 900.0f, 500.0f, 0.04f);
    return out;
}

Samples Coin(float length) {
    Samples out = Silence(length);
    Chime(0.0f, 95.0f).AddTo(out);    // B6
    // Only 0.07 s after the first chime, closer than the two notes of BuyItem, for a quicker
    // sparkle.
    Chime(0.07f, 100.0f).AddTo(out);  // E7
    return out;
}

Samples NewBestScore(float length) {
    Samples out = Silence(length);
    const float notes[] = {72.0f, 76.0f, 79.0f, 84.0f};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        // Each chime lasts 0.45 s but the next comes after 0.11 s, so the notes pile up into a
        // chord. The last starts at 0.33 s and ends at 0.78 s.
        Chime(0.11f * static_cast<float>(i), notes[i]).AddTo(out);
    }
    return out;
}

Samples SoftClick(float length) {
    Samples out = Silence(length);
    // Twenty milliseconds are five decay constants, so the tone is below 1% before it stops.
    Tone{.Duration = 0.02f, .Frequency = 1500.0f, .Shape = {.Attack = 0.001f, .Decay = 0.004f}}
        .AddTo(out);
    return out;
}

}  // namespace content::synth
