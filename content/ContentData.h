#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Vector2.h"
#include "game/sound/SFXType.h"

namespace content {

/// One SoundManager entry as authored: its kind, its clip and the output's settings.
struct SoundEntryData {
    sneaky::SFXType SFXType = sneaky::SFXType::eating;
    std::string Clip;
    float ClipLength = 0.0f;
    bool PlayOnAwake = false;
    bool Loop = false;
    float Pitch = 1.0f;
    bool PlayAtRandomSpot = false;
};

/// The data assets and tuning, read once at start-up from the content data directory.
struct ContentData {
    std::vector<SoundEntryData> SoundEffects;
    engine::Vector2 DetectedDirection;

    /// Reads every data file from `directory`; throws ContentError naming the file and the value
    /// that is wrong.
    static ContentData Load(const std::filesystem::path& directory);
};

}  // namespace content
