/*
 * Finds the entry for a kind by searching the list in order, then plays or stops it.
 */
#include "game/sound/SoundManager.h"

namespace sneaky {

void SoundManager::PlaySound(SFXType type) {
    if (SoundEffect* effect = FirstOf(type)) {
        effect->Play();
    }
}

void SoundManager::StopPlaySound(SFXType type) {
    if (SoundEffect* effect = FirstOf(type)) {
        effect->Stop();
    }
}

SoundEffect* SoundManager::FirstOf(SFXType type) {
    for (SoundEffect& effect : SoundEffects) {
        if (effect.SFXType == type) {
            // Points into the vector, so it must not be kept across changes to SoundEffects.
            return &effect;
        }
    }
    return nullptr;
}

}  // namespace sneaky
