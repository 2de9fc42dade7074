#include "content/ContentData.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "content/ContentError.h"

namespace content {

namespace {

using nlohmann::json;

json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw ContentError("cannot read " + file.string());
    }
    try {
        return json::parse(in);
    } catch (const json::exception& error) {
        throw ContentError(file.string() + ": " + error.what());
    }
}

// Reads `key` of `object` as T, with the file named in the error.
template <class T>
T Field(const json& object, const char* key, const std::filesystem::path& file) {
    try {
        return object.at(key).get<T>();
    } catch (const json::exception& error) {
        throw ContentError(file.string() + ": " + key + ": " + error.what());
    }
}

std::vector<SoundEntryData> ReadSoundEffects(const std::filesystem::path& file) {
    const json document = ReadJson(file);
    std::vector<SoundEntryData> entries;
    for (const json& item : Field<json>(document, "SoundEffects", file)) {
        const auto typeName = Field<std::string>(item, "SFXType", file);
        const auto type = sneaky::SFXTypeFromName(typeName);
        if (!type) {
            throw ContentError(file.string() + ": unknown SFXType \"" + typeName + "\"");
        }
        SoundEntryData entry;
        entry.SFXType = *type;
        entry.Clip = Field<std::string>(item, "Clip", file);
        entry.ClipLength = Field<float>(item, "ClipLength", file);
        entry.PlayOnAwake = Field<bool>(item, "PlayOnAwake", file);
        entry.Loop = Field<bool>(item, "Loop", file);
        entry.Pitch = Field<float>(item, "Pitch", file);
        entry.PlayAtRandomSpot = Field<bool>(item, "PlayAtRandomSpot", file);
        entries.push_back(std::move(entry));
    }
    return entries;
}

engine::Vector2 ReadVector2(const json& object, const char* key,
                            const std::filesystem::path& file) {
    const json value = Field<json>(object, key, file);
    return {Field<float>(value, "x", file), Field<float>(value, "y", file)};
}

}  // namespace

ContentData ContentData::Load(const std::filesystem::path& directory) {
    if (!std::filesystem::is_directory(directory)) {
        throw ContentError("content directory " + directory.string() + " does not exist");
    }
    ContentData data;
    data.SoundEffects = ReadSoundEffects(directory / "SoundManager.json");
    const auto endGameFile = directory / "EndGameManager.json";
    data.DetectedDirection = ReadVector2(ReadJson(endGameFile), "DetectedDirection", endGameFile);
    return data;
}

}  // namespace content
