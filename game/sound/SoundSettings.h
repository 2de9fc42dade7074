#pragma once

#include "engine/Component.h"

namespace sneaky {

/// The player's sound on/off choice, kept under "SoundOn" in the settings file (SettingsFile) in
/// the persistent data directory, apart from the saved player files. Applied to the audio device
/// when created, so that it holds from the first scene on. Sound is on until the player turns it
/// off.
class SoundSettings : public engine::Component {
public:
    bool IsSoundOn() const { return _soundOn; }
    /// Turns the sound on or off at once and saves the choice.
    void SetSoundOn(bool soundOn);

protected:
    /// Reads the saved choice (an unusable file is set aside and sound stays on) and applies it.
    void OnCreate() override;

private:
    void Apply();

    bool _soundOn = true;
};

}  // namespace sneaky
