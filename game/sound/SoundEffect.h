#pragma once

#include <memory>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Ref.h"
#include "game/sound/SFXType.h"

namespace sneaky {

/// One configured sound: a kind and the audio output that plays it. The output is set up in
/// scene data with the entry's clip, looping and pitch.
class SoundEffect {
public:
    sneaky::SFXType SFXType = sneaky::SFXType::eating;
    std::shared_ptr<const engine::AudioClip> Clip;
    bool PlayOnAwake = false;
    bool Loop = false;
    float Pitch = 1.0f;
    /// Start at a random point of the clip instead of at its start.
    bool PlayAtRandomSpot = false;
    engine::Ref<engine::AudioSource> Source;

    /// Starts the output (again, if it is playing); logs "Play <kind> sound" unless it starts at
    /// a random spot.
    void Play();
    /// Logs "Stop Play <kind> sound" and stops the output.
    void Stop();
};

}  // namespace sneaky
