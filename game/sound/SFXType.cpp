/*
 * Translates sound kinds to names and back through one table indexed by the enum's value, so both
 * directions agree.
 */
#include "game/sound/SFXType.h"

#include <array>

namespace sneaky {

namespace {

// The order must follow the enum: entry 3, "dogTurnBack", is value 3. Raising the count without
// adding a name would leave an empty last entry.
constexpr std::array<std::string_view, kSFXTypeCount> kNames = {
    "eating",
    "drinking",
    "dogTurning",
    "dogTurnBack",
    "dogWriting",
    "handPick",
    "handDrop",
    "classroomNoisy",
    "classroomSilence",
    "traSuaCollision",
    "banhNCDCollision",
    "endByBeingDetected",
    "endByHungryOrThirsty",
    "endByTimesUp",
    "buyItem",
    "pickUp",
    "dogPrepareToTurn",
    "dogBark",
    "MenuMusic",
    "coin",
    "newBestScore",
};

}  // namespace

std::string_view SFXTypeName(SFXType type) {
    // A negative value becomes a huge index here, so the single upper-bound test catches both
    // ends.
    const auto index = static_cast<std::size_t>(type);
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

std::optional<SFXType> SFXTypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return static_cast<SFXType>(i);
        }
    }
    return std::nullopt;
}

}  // namespace sneaky
