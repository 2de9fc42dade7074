/*
 * Starts and stops one sound's audio source, logging the kind by name.
 */
#include "game/sound/SoundEffect.h"

#include <string>

#include "engine/Log.h"
#include "engine/Random.h"

namespace sneaky {

void SoundEffect::Play() {
    if (PlayAtRandomSpot) {
        // The starting point is drawn anew on each call, between 0 and the clip's length.
        Source->SetTime(engine::Random::Value(0.0f, Source->ClipLength()));
    } else {
        engine::Log("Play " + std::string(SFXTypeName(SFXType)) + " sound");
    }
    Source->Play();
}

void SoundEffect::Stop() {
    engine::Log("Stop Play " + std::string(SFXTypeName(SFXType)) + " sound");
    Source->Stop();
}

}  // namespace sneaky
