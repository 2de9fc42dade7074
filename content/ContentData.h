#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/AdsData.h"
#include "content/TestAdServiceData.h"
#include "engine/AnimationCurve.h"
#include "engine/Vector2.h"
#include "game/items/DOItems.h"
#include "game/leaderboard/DOTopTenPlayer.h"
#include "game/rules/DOMoneyConvertedRateByTimeScore.h"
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

/// The teacher's phase lengths at difficulty rate 1.
struct DogTuning {
    float TeachingTime = 5.0f;
    float PrepareToTurnAroundTime = 1.0f;
    float TurnAroundTime = 3.0f;
};

/// The cat's meter maxima, bite and sip timing and gains.
struct CatTuning {
    float MaxDrinkValue = 10.0f;
    float DrinkDelayTime = 0.5f;
    float DrinkValuePerShot = 0.5f;
    float MaxEatValue = 10.0f;
    float EatDelayTime = 0.3f;
    float EatValuePerShot = 2.0f;
};

/// Where the online leaderboard is and its two access codes; fixed for the whole run.
struct LeaderboardSettings {
    /// Scheme and host, then the path "/lb/".
    std::string webURL;
    std::string publicCode;
    /// The write code; never logged.
    std::string privateCode;
};

/// Time limits of a network request, in seconds.
struct HttpTuning {
    float ConnectTimeout = 3.0f;
    float RequestTimeout = 8.0f;
};

/// The gameplay screens' texts and timing: the end panel's title by cause and the waits of its
/// step-by-step reveal, in seconds of game time.
struct UIGameplayTuning {
    float _timeWaitToShowReward = 0.0f;
    float _timeWaitToShowBestScore = 0.0f;
    float _timeWaitToShowContinueButton = 0.0f;
    std::string _endByDetectedTitle;
    std::string _endByHungryThirstyTitle;
    std::string _endByTimesUpTitle;
};

/// The data assets and tuning, read once at start-up from the content data directory.
struct ContentData {
    std::vector<SoundEntryData> SoundEffects;
    engine::Vector2 DetectedDirection;
    content::DogTuning DogTuning;
    content::CatTuning CatTuning;
    engine::AnimationCurve TimeReduceCurve;
    engine::AnimationCurve DogTimeReduceCurve;
    /// Height below which watched food counts as fallen off the desk.
    float FoodHeightLimit = 0.0f;
    /// Length of a story-mode class, in seconds of game time.
    float StartClassTime = 10.0f;
    /// The shop's items in the shop's order, with their sprites.
    sneaky::DOItems ItemCatalogue;
    sneaky::DOMoneyConvertedRateByTimeScore MoneyConvertedRateByTimeScore;
    content::LeaderboardSettings Leaderboard;
    content::HttpTuning HttpTuning;
    /// The last top ten fetched: the one asset that changes while the game runs, shared by every
    /// scene (and every copy of this data).
    std::shared_ptr<sneaky::DOTopTenPlayer> TopTen = std::make_shared<sneaky::DOTopTenPlayer>();
    content::UIGameplayTuning UIGameplayTuning;
    content::AdsData Ads;
    content::TestAdServiceData TestAdService;

    /// Reads every data file from `directory`; throws ContentError naming the file and the value
    /// that is wrong.
    static ContentData Load(const std::filesystem::path& directory);
};

}  // namespace content
