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

engine::AnimationCurve ReadCurve(const json& object, const char* key,
                                 const std::filesystem::path& file) {
    std::vector<engine::Keyframe> keys;
    for (const json& entry : Field<json>(object, key, file)) {
        keys.push_back({Field<float>(entry, "Time", file), Field<float>(entry, "Value", file),
                        Field<float>(entry, "InTangent", file),
                        Field<float>(entry, "OutTangent", file)});
    }
    try {
        return engine::AnimationCurve(std::move(keys));
    } catch (const std::exception& error) {
        throw ContentError(file.string() + ": " + key + ": " + error.what());
    }
}

void ReadDogTuning(const std::filesystem::path& file, DogTuning& tuning) {
    const json document = ReadJson(file);
    tuning.TeachingTime = Field<float>(document, "TeachingTime", file);
    tuning.PrepareToTurnAroundTime = Field<float>(document, "PrepareToTurnAroundTime", file);
    tuning.TurnAroundTime = Field<float>(document, "TurnAroundTime", file);
}

void ReadCatTuning(const std::filesystem::path& file, CatTuning& tuning) {
    const json document = ReadJson(file);
    tuning.MaxDrinkValue = Field<float>(document, "MaxDrinkValue", file);
    tuning.DrinkDelayTime = Field<float>(document, "DrinkDelayTime", file);
    tuning.DrinkValuePerShot = Field<float>(document, "DrinkValuePerShot", file);
    tuning.MaxEatValue = Field<float>(document, "MaxEatValue", file);
    tuning.EatDelayTime = Field<float>(document, "EatDelayTime", file);
    tuning.EatValuePerShot = Field<float>(document, "EatValuePerShot", file);
    if (tuning.MaxDrinkValue <= 0.0f || tuning.MaxEatValue <= 0.0f) {
        throw ContentError(file.string() + ": the meter maxima must be greater than 0");
    }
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
    ReadDogTuning(directory / "Dog.json", data.DogTuning);
    ReadCatTuning(directory / "Cat.json", data.CatTuning);
    const auto rampFile = directory / "HardLevelManager.json";
    const json ramp = ReadJson(rampFile);
    data.TimeReduceCurve = ReadCurve(ramp, "TimeReduceCurve", rampFile);
    data.DogTimeReduceCurve = ReadCurve(ramp, "DogTimeReduceCurve", rampFile);
    const auto foodFile = directory / "FoodManager.json";
    data.FoodHeightLimit = Field<float>(ReadJson(foodFile), "_heightLimit", foodFile);
    const auto classFile = directory / "EndGameByClassTimeManager.json";
    data.StartClassTime = Field<float>(ReadJson(classFile), "_startClassTime", classFile);
    return data;
}

}  // namespace content
