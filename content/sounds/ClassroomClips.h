#pragma once

#include <string_view>

#include "content/sounds/Signal.h"

// The room's own sound: voices and hush. Each recipe fills a buffer `length` seconds long that
// loops; the caller sets the level.
namespace content::synth {

/// Many pupils talking at once, a little distant.
Samples ClassroomNoisy(float length);
/// The hush of a quiet room: soft, low air.
Samples ClassroomSilence(float length);
/// One pupil babbling. The pupil's clip name picks the voice and the rhythm: the shipped pupils
/// have voices of their own; any other gets one from its name.
Samples Chatter(float length, std::string_view name);

}  // namespace content::synth
