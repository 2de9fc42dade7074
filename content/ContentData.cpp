#include "content/ContentData.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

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

// Drawn sizes of the looks' sprites, fixed by where the classroom draws them: the hair on the
// cat's head, the tray on the desk with its pieces in the paw, the cup.
constexpr engine::Vector2 kHairSpriteSize{1.6f, 1.0f};
constexpr engine::Vector2 kTraySpriteSize{2.2f, 0.6f};
constexpr engine::Vector2 kPieceSpriteSize{0.7f, 0.5f};
constexpr engine::Vector2 kCupSpriteSize{0.7f, 1.0f};
// An EatFood look's sprite for the cake pieces the tray gives.
constexpr std::size_t kPieceSpriteIndex = 2;

engine::Vector2 ItemSpriteSize(sneaky::ItemType type, std::size_t index) {
    if (type == sneaky::ItemType::Hair) {
        return kHairSpriteSize;
    }
    if (type == sneaky::ItemType::DrinkFood) {
        return kCupSpriteSize;
    }
    return index == kPieceSpriteIndex ? kPieceSpriteSize : kTraySpriteSize;
}

ContentError ItemError(const std::filesystem::path& file, const sneaky::DOItem& item,
                       const std::string& problem) {
    return ContentError(file.string() + ": item " + std::to_string(item.Id) + " \"" + item.Name +
                        "\": " + problem);
}

sneaky::DOItem ReadItem(const json& entry, const std::filesystem::path& file) {
    sneaky::DOItem item;
    item.Id = Field<std::int32_t>(entry, "id", file);
    item.Name = Field<std::string>(entry, "Name", file);
    const auto typeName = Field<std::string>(entry, "ItemType", file);
    const auto type = sneaky::ItemTypeFromName(typeName);
    if (!type) {
        throw ItemError(file, item, "unknown ItemType \"" + typeName + "\"");
    }
    item.ItemType = *type;
    item.Cost = Field<std::int32_t>(entry, "Cost", file);
    const auto spriteNames = Field<std::vector<std::string>>(entry, "ItemSprite", file);
    for (std::size_t i = 0; i < spriteNames.size(); ++i) {
        item.ItemSprite.push_back(std::make_shared<const engine::Sprite>(
            engine::Sprite{spriteNames[i], ItemSpriteSize(item.ItemType, i)}));
    }
    if (item.ItemType == sneaky::ItemType::EatFood && item.ItemSprite.size() <= kPieceSpriteIndex) {
        throw ItemError(file, item,
                        "an EatFood item needs three sprites, the third for its pieces");
    }
    return item;
}

// Saved item states are matched to items by id alone, so two items may not share one.
sneaky::DOItems ReadItemCatalogue(const std::filesystem::path& file) {
    const json document = ReadJson(file);
    sneaky::DOItems catalogue;
    std::set<std::int32_t> ids;
    for (const json& entry : Field<json>(document, "Items", file)) {
        sneaky::DOItem item = ReadItem(entry, file);
        if (!ids.insert(item.Id).second) {
            throw ItemError(file, item, "duplicate id");
        }
        catalogue.Items.push_back(std::move(item));
    }
    return catalogue;
}

sneaky::DOMoneyConvertedRateByTimeScore ReadMoneyRates(const std::filesystem::path& file) {
    const json document = ReadJson(file);
    return {Field<float>(document, "StoryModeRate", file),
            Field<float>(document, "RankingModeRate", file)};
}

LeaderboardSettings ReadLeaderboard(const std::filesystem::path& file) {
    const json document = ReadJson(file);
    return {Field<std::string>(document, "webURL", file),
            Field<std::string>(document, "publicCode", file),
            Field<std::string>(document, "privateCode", file)};
}

HttpTuning ReadHttpTuning(const std::filesystem::path& file) {
    const json document = ReadJson(file);
    HttpTuning tuning{Field<float>(document, "ConnectTimeout", file),
                      Field<float>(document, "RequestTimeout", file)};
    if (!(tuning.ConnectTimeout > 0.0f && tuning.RequestTimeout > 0.0f)) {
        throw ContentError(file.string() + ": the time limits must be greater than 0");
    }
    return tuning;
}

void ReadUIGameplayTuning(const std::filesystem::path& file, UIGameplayTuning& tuning) {
    const json document = ReadJson(file);
    for (auto [key, wait] :
         {std::pair{"_timeWaitToShowReward", &tuning._timeWaitToShowReward},
          std::pair{"_timeWaitToShowBestScore", &tuning._timeWaitToShowBestScore},
          std::pair{"_timeWaitToShowContinueButton", &tuning._timeWaitToShowContinueButton}}) {
        *wait = Field<float>(document, key, file);
        if (*wait < 0.0f) {
            throw ContentError(file.string() + ": " + key + " must not be negative");
        }
    }
    tuning._endByDetectedTitle = Field<std::string>(document, "_endByDetectedTitle", file);
    tuning._endByHungryThirstyTitle =
        Field<std::string>(document, "_endByHungryThirstyTitle", file);
    tuning._endByTimesUpTitle = Field<std::string>(document, "_endByTimesUpTitle", file);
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
    data.ItemCatalogue = ReadItemCatalogue(directory / "ItemCatalogue.json");
    data.MoneyConvertedRateByTimeScore =
        ReadMoneyRates(directory / "MoneyConvertedRateByTimeScore.json");
    data.Leaderboard = ReadLeaderboard(directory / "HighScores.json");
    data.HttpTuning = ReadHttpTuning(directory / "HttpTransport.json");
    ReadUIGameplayTuning(directory / "UIGameplayManager.json", data.UIGameplayTuning);
    return data;
}

}  // namespace content
