#pragma once

#include "content/sounds/Signal.h"

// Tunes and jingles. Each recipe fills a buffer `length` seconds long; the caller sets the level.
namespace content::synth {

/// Wah, wah, wah, waaah: caught by the teacher.
Samples EndByBeingDetected(float length);
/// Tones stepping down: too hungry or thirsty to go on.
Samples EndByHungryOrThirsty(float length);
/// An electric school bell ringing, in whole strikes so that it loops.
Samples EndByTimesUp(float length);
/// Pulses climbing in pitch over a low drone: the teacher is about to turn.
Samples DogPrepareToTurn(float length);
/// A cheerful tune in whole bars at a steady pace, so that it loops.
Samples MenuMusic(float length);

}  // namespace content::synth
