#include "game/sound/SoundSettings.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/World.h"
#include "game/data/SavedFile.h"

namespace sneaky {

namespace {

constexpr const char* kFileName = "Settings.json";
constexpr const char* kSoundOnKey = "SoundOn";

}  // namespace

void SoundSettings::OnCreate() {
    const SavedFile file(kFileName);
    if (const auto text = file.Read()) {
        const auto document = nlohmann::json::parse(*text, nullptr, false);
        if (document.is_object() && document.contains(kSoundOnKey) &&
            document.at(kSoundOnKey).is_boolean()) {
            _soundOn = document.at(kSoundOnKey).get<bool>();
        } else {
            file.SetAside(std::string("\"") + kSoundOnKey + "\" is not true or false");
        }
    }
    Apply();
}

void SoundSettings::SetSoundOn(bool soundOn) {
    _soundOn = soundOn;
    Apply();
    SavedFile(kFileName).Write(nlohmann::json{{kSoundOnKey, _soundOn}}.dump());
}

void SoundSettings::Apply() {
    GetWorld().Audio().SetMuted(!_soundOn);
}

}  // namespace sneaky
