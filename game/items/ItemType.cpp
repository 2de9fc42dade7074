/*
 * Converts item types to and from their names through one table, where a name's index is the enum
 * value.
 */
#include "game/items/ItemType.h"

#include <array>

namespace sneaky {

namespace {

// Must keep the order of the enum's values, since both conversions cast between index and type.
constexpr std::array<std::string_view, 3> kNames = {"Hair", "EatFood", "DrinkFood"};

}  // namespace

std::string ItemTypeName(ItemType type) {
    // A negative value becomes a huge index, so one comparison rejects both ends: -1 is written as
    // "-1", 7 as "7".
    const auto index = static_cast<std::size_t>(type);
    if (index < kNames.size()) {
        return std::string(kNames[index]);
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

std::optional<ItemType> ItemTypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return static_cast<ItemType>(i);
        }
    }
    return std::nullopt;
}

}  // namespace sneaky
