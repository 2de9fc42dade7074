/*
 * Reads the game's settings from a directory of JSON files into one ContentData. Load goes through
 * the files one by one and hands each to a reader, which opens it as a DataAsset and takes every
 * value through a check of its kind and range. The first wrong value throws, so a caller gets
 * either a complete ContentData or none. DataValues point into their DataAsset, so each reader
 * keeps its asset alive while it reads and returns only plain copies.
 */
#include "content/ContentData.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string_view>
#include <utility>

#include "content/ContentError.h"
#include "content/DataAsset.h"
#include "content/sounds/SoundSynth.h"

namespace content {

namespace {

// Pitch is a playback speed: above this a clip is over before a frame shows it.
constexpr float kHighestPitch = 16.0f;

// Entries keep the order of the file. An unknown type is reported on the value itself, so the
// message carries its path, such as SoundEffects[3].SFXType.
std::vector<SoundEntryData> ReadSoundEffects(const std::filesystem::path& file) {
    const DataAsset asset(file);
    std::vector<SoundEntryData> entries;
    for (const DataValue& item : asset.Member("SoundEffects").Entries()) {
        const DataValue typeValue = item.Member("SFXType");
        const auto typeName = typeValue.Text();
        const auto type = sneaky::SFXTypeFromName(typeName);
        if (!type) {
            typeValue.Fail("unknown SFXType \"" + typeName + "\"");
        }
        SoundEntryData entry;
        entry.SFXType = *type;
        entry.Clip = item.Member("Clip").Name();
        // Bounded by the synth's limit, so that an overlong clip is refused at load.
        entry.ClipLength = item.Member("ClipLength").Positive(kMaxSynthSeconds);
        entry.PlayOnAwake = item.Member("PlayOnAwake").Flag();
        entry.Loop = item.Member("Loop").Flag();
        entry.Pitch = item.Member("Pitch").Positive(kHighestPitch);
        entry.PlayAtRandomSpot = item.Member("PlayAtRandomSpot").Flag();
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Each phase must last longer than 0 seconds; a zero in the file is an error, not a phase to skip.
void ReadDogTuning(const std::filesystem::path& file, DogTuning& tuning) {
    const DataAsset asset(file);
    tuning.TeachingTime = asset.Member("TeachingTime").Positive();
    tuning.PrepareToTurnAroundTime = asset.Member("PrepareToTurnAroundTime").Positive();
    tuning.TurnAroundTime = asset.Member("TurnAroundTime").Positive();
}

void ReadCatTuning(const std::filesystem::path& file, CatTuning& tuning) {
    const DataAsset asset(file);
    tuning.MaxDrinkValue = asset.Member("MaxDrinkValue").Positive();
    tuning.DrinkDelayTime = asset.Member("DrinkDelayTime").Positive();
    // A gain may be 0, a sip that adds nothing, but not negative. The maxima and delays around it
    // must be above 0.
    tuning.DrinkValuePerShot = asset.Member("DrinkValuePerShot").Number(0.0f);
    tuning.MaxEatValue = asset.Member("MaxEatValue").Positive();
    tuning.EatDelayTime = asset.Member("EatDelayTime").Positive();
    tuning.EatValuePerShot = asset.Member("EatValuePerShot").Number(0.0f);
}

// Drawn sizes of the looks' sprites, fixed by where the classroom draws them: the hair on the
// cat's head, the tray on the desk with its pieces in the paw, the cup.
constexpr engine::Vector2 kHairSpriteSize{1.6f, 1.0f};
constexpr engine::Vector2 kTraySpriteSize{2.2f, 0.6f};
constexpr engine::Vector2 kPieceSpriteSize{0.7f, 0.5f};
constexpr engine::Vector2 kCupSpriteSize{0.7f, 1.0f};
// An EatFood look's sprite for the cake pieces the tray gives.
constexpr std::size_t kPieceSpriteIndex = 2;

// The index matters only for types other than Hair and DrinkFood: there index 2 gives the piece,
// 0.7 by 0.5, and any other index the tray, 2.2 by 0.6.
engine::Vector2 ItemSpriteSize(sneaky::ItemType type, std::size_t index) {
    if (type == sneaky::ItemType::Hair) {
        return kHairSpriteSize;
    }
    if (type == sneaky::ItemType::DrinkFood) {
        return kCupSpriteSize;
    }
    return index == kPieceSpriteIndex ? kPieceSpriteSize : kTraySpriteSize;
}

// Adds the item's id and name to the entry's path, since a position in a long list is hard to find
// by eye. Call it only once both have been read into the item.
[[noreturn]] void ItemError(const DataValue& entry, const sneaky::DOItem& item,
                            const std::string& problem) {
    entry.Fail("item " + std::to_string(item.Id) + " \"" + item.Name + "\": " + problem);
}

// The order of reading matters: id and name come first because ItemError quotes them, and the type
// comes before the sprites because it decides their sizes.
sneaky::DOItem ReadItem(const DataValue& entry) {
    sneaky::DOItem item;
    item.Id = entry.Member("id").Integer();
    item.Name = entry.Member("Name").Text();
    const auto typeName = entry.Member("ItemType").Text();
    const auto type = sneaky::ItemTypeFromName(typeName);
    if (!type) {
        ItemError(entry, item, "unknown ItemType \"" + typeName + "\"");
    }
    item.ItemType = *type;
    // 0 or less is a free item, which the shop gives away.
    item.Cost = entry.Member("Cost").Integer();
    const std::vector<DataValue> sprites = entry.Member("ItemSprite").Entries();
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        item.ItemSprite.push_back(std::make_shared<const engine::Sprite>(
            engine::Sprite{sprites[i].Name(), ItemSpriteSize(item.ItemType, i)}));
    }
    // Pieces use the sprite at index 2, so a list of two is refused here and code that takes the
    // third sprite can rely on it.
    if (item.ItemType == sneaky::ItemType::EatFood && item.ItemSprite.size() <= kPieceSpriteIndex) {
        ItemError(entry, item, "an EatFood item needs three sprites, the third for its pieces");
    }
    return item;
}

// Saved item states are matched to items by id alone, so two items may not share one.
sneaky::DOItems ReadItemCatalogue(const std::filesystem::path& file) {
    const DataAsset asset(file);
    sneaky::DOItems catalogue;
    std::set<std::int32_t> ids;
    for (const DataValue& entry : asset.Member("Items").Entries()) {
        sneaky::DOItem item = ReadItem(entry);
        // The insert reports false when the id is already in the set, so the later of two items
        // sharing an id is the one named in the error.
        if (!ids.insert(item.Id).second) {
            ItemError(entry, item, "duplicate id");
        }
        // The item is moved away only after the duplicate check, which still needs its id and
        // name.
        catalogue.Items.push_back(std::move(item));
    }
    return catalogue;
}

// A rate below 0 would take money away for playing.
sneaky::DOMoneyConvertedRateByTimeScore ReadMoneyRates(const std::filesystem::path& file) {
    const DataAsset asset(file);
    // The values fill the struct by position, so their order here must follow the order of its
    // fields.
    return {asset.Member("StoryModeRate").Number(0.0f),
            asset.Member("RankingModeRate").Number(0.0f)};
}

LeaderboardSettings ReadLeaderboard(const std::filesystem::path& file) {
    const DataAsset asset(file);
    // The codes are read with Secret, whose errors do not quote the value, so a malformed code
    // does not end up in a message. The address needs no such care.
    return {asset.Member("webURL").Name(), asset.Member("publicCode").Secret(),
            asset.Member("privateCode").Secret()};
}

// The transport counts its limits in whole milliseconds of a long.
constexpr float kLongestRequestSeconds = 3600.0f;

HttpTuning ReadHttpTuning(const std::filesystem::path& file) {
    const DataAsset asset(file);
    return {asset.Member("ConnectTimeout").Positive(kLongestRequestSeconds),
            asset.Member("RequestTimeout").Positive(kLongestRequestSeconds)};
}

void ReadUIGameplayTuning(const std::filesystem::path& file, UIGameplayTuning& tuning) {
    const DataAsset asset(file);
    // Waits may be 0, which adds no delay to that step, but not negative.
    tuning._timeWaitToShowReward = asset.Member("_timeWaitToShowReward").Number(0.0f);
    tuning._timeWaitToShowBestScore = asset.Member("_timeWaitToShowBestScore").Number(0.0f);
    tuning._timeWaitToShowContinueButton =
        asset.Member("_timeWaitToShowContinueButton").Number(0.0f);
    // Titles are read with Text, not Name, so an empty title is accepted.
    tuning._endByDetectedTitle = asset.Member("_endByDetectedTitle").Text();
    tuning._endByHungryThirstyTitle = asset.Member("_endByHungryThirstyTitle").Text();
    tuning._endByTimesUpTitle = asset.Member("_endByTimesUpTitle").Text();
}

// The iOS key is a parameter because the files do not spell it alike: the interstitial unit has
// "_iOsAdUnitId", the other two "_iOSAdUnitId". Keys are matched exactly, so a change of case here
// would make the load fail.
AdUnitIds ReadAdUnitIds(const DataValue& unit, std::string_view iOSKey) {
    return {unit.Member("_androidAdUnitId").Name(), unit.Member(iOSKey).Name()};
}

AdsData ReadAds(const std::filesystem::path& file) {
    const DataAsset asset(file);
    AdsData ads;
    const DataValue initializer = asset.Member("AdsInitializer");
    ads.AndroidGameId = initializer.Member("_androidGameId").Name();
    ads.IOSGameId = initializer.Member("_iOSGameId").Name();
    ads.IsTesting = initializer.Member("_isTesting").Flag();
    const DataValue banner = asset.Member("BannerAdExample");
    const DataValue positionValue = banner.Member("_bannerPosition");
    const auto positionName = positionValue.Text();
    const auto position = engine::BannerPositionFromName(positionName);
    if (!position) {
        positionValue.Fail("unknown banner position \"" + positionName + "\"");
    }
    ads.BannerPosition = *position;
    ads.Banner = ReadAdUnitIds(banner, "_iOSAdUnitId");
    ads.Interstitial = ReadAdUnitIds(asset.Member("InterstitialAdExample"), "_iOsAdUnitId");
    ads.Rewarded = ReadAdUnitIds(asset.Member("RewardedAdsButton"), "_iOSAdUnitId");
    // A count of 0 is accepted and a negative one refused.
    ads.NumberOfGameToPlayAds =
        asset.Member("PlayInterstitialAds").Member("_numberOfGameToPlayAds").Integer(0);
    return ads;
}

// Longer than any real ad; a run with a longer one would seem to hang.
constexpr float kLongestAdSeconds = 600.0f;

// The ad lengths must be above 0 and at most 600 seconds. All four flags have to be written out in
// the file, as a missing one is an error and not false.
TestAdServiceData ReadTestAdService(const std::filesystem::path& file) {
    const DataAsset asset(file);
    TestAdServiceData service;
    service.InterstitialSeconds = asset.Member("InterstitialSeconds").Positive(kLongestAdSeconds);
    service.RewardedSeconds = asset.Member("RewardedSeconds").Positive(kLongestAdSeconds);
    service.FailInitialization = asset.Member("FailInitialization").Flag();
    service.FailLoad = asset.Member("FailLoad").Flag();
    service.FailShow = asset.Member("FailShow").Flag();
    service.PlayerSkips = asset.Member("PlayerSkips").Flag();
    return service;
}

}  // namespace

ContentData ContentData::Load(const std::filesystem::path& directory) {
    // Checked first, so that a wrong path is reported as such and not as a missing
    // SoundManager.json.
    if (!std::filesystem::is_directory(directory)) {
        throw ContentError("content directory " + directory.string() + " does not exist");
    }
    ContentData data;
    data.SoundEffects = ReadSoundEffects(directory / "SoundManager.json");
    // The temporary asset lives until the end of this statement, long enough for Vector to copy
    // the numbers out. Keeping the DataValue itself for later would leave it pointing at a
    // destroyed document.
    data.DetectedDirection =
        DataAsset(directory / "EndGameManager.json").Member("DetectedDirection").Vector();
    ReadDogTuning(directory / "Dog.json", data.DogTuning);
    ReadCatTuning(directory / "Cat.json", data.CatTuning);
    // Kept in a variable because two curves come from it, so the file is parsed only once.
    const DataAsset ramp(directory / "HardLevelManager.json");
    // The meters' drain and the teacher's pace: 0 stands still, below 0 runs backwards.
    data.TimeReduceCurve = ramp.Member("TimeReduceCurve").Curve(0.0f);
    data.DogTimeReduceCurve = ramp.Member("DogTimeReduceCurve").Curve(0.0f);
    // Any finite height will do, negative ones included, as it is a position and not a length.
    data.FoodHeightLimit =
        DataAsset(directory / "FoodManager.json").Member("_heightLimit").Number();
    data.StartClassTime = DataAsset(directory / "EndGameByClassTimeManager.json")
                              .Member("_startClassTime")
                              .Positive();
    data.ItemCatalogue = ReadItemCatalogue(directory / "ItemCatalogue.json");
    data.MoneyConvertedRateByTimeScore =
        ReadMoneyRates(directory / "MoneyConvertedRateByTimeScore.json");
    data.Leaderboard = ReadLeaderboard(directory / "HighScores.json");
    data.HttpTuning = ReadHttpTuning(directory / "HttpTransport.json");
    ReadUIGameplayTuning(directory / "UIGameplayManager.json", data.UIGameplayTuning);
    data.Ads = ReadAds(directory / "Ads.json");
    data.TestAdService = ReadTestAdService(directory / "TestAdService.json");
    // TopTen is not read from a file: it keeps the new object its default initializer made, and
    // copies of this data share it.
    return data;
}

}  // namespace content
