#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sneaky {

/// The kinds of sound effect, started and stopped through the sound manager.
enum class SFXType : std::int32_t {
    eating = 0,
    drinking = 1,
    dogTurning = 2,
    dogTurnBack = 3,
    dogWriting = 4,
    handPick = 5,
    handDrop = 6,
    classroomNoisy = 7,
    classroomSilence = 8,
    traSuaCollision = 9,
    banhNCDCollision = 10,
    endByBeingDetected = 11,
    endByHungryOrThirsty = 12,
    endByTimesUp = 13,
    buyItem = 14,
    pickUp = 15,
    dogPrepareToTurn = 16,
    dogBark = 17,
    MenuMusic = 18,
    /// The end panel's money, as it is revealed and counts up.
    coin = 19,
    /// The end panel announcing a new best score.
    newBestScore = 20,
};

inline constexpr int kSFXTypeCount = 21;

/// The kind's name as written in the code ("eating", "MenuMusic"); "" for a value out of range.
std::string_view SFXTypeName(SFXType type);
/// The kind with that exact name, if any.
std::optional<SFXType> SFXTypeFromName(std::string_view name);

}  // namespace sneaky
