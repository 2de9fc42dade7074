/*
 * Holds one sound flag, loaded at creation and saved on each change, and mutes the world's audio
 * with its inverse.
 */
#include "game/sound/SoundSettings.h"

#include "engine/World.h"
#include "game/data/SettingsFile.h"

namespace sneaky {

namespace {

constexpr const char* kSoundOnKey = "SoundOn";

}  // namespace

void SoundSettings::OnCreate() {
    _soundOn = SettingsFile::ReadFlag(kSoundOnKey).value_or(true);
    Apply();
}

void SoundSettings::SetSoundOn(bool soundOn) {
    _soundOn = soundOn;
    // Applied first, so the change is made before the file is written.
    Apply();
    SettingsFile::WriteFlag(kSoundOnKey, _soundOn);
}

void SoundSettings::Apply() {
    GetWorld().Audio().SetMuted(!_soundOn);
}

}  // namespace sneaky
