#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sneaky {

/// Which look a shop item belongs to.
enum class ItemType : std::int32_t {
    Hair = 0,
    EatFood = 1,
    DrinkFood = 2,
};

/// The type's name as written in the code ("Hair"); a value out of range is written as its
/// number, the way the game prints an enum it does not know.
std::string ItemTypeName(ItemType type);
/// The type with that exact name, if any.
std::optional<ItemType> ItemTypeFromName(std::string_view name);

}  // namespace sneaky
