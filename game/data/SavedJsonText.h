#pragma once

#include <string>
#include <string_view>

#include "game/data/ItemsJson.h"
#include "game/data/PlayerDataJson.h"

namespace sneaky {

/// The text of the two saved files. Written: one JSON object whose members are the record's
/// fields in declaration order, without any whitespace, UTF-8 without a byte-order mark.
/// Read: any JSON object; a missing member keeps its default and an unknown one is ignored, but
/// a member of the wrong type or out of range makes the whole text unusable.
class SavedJsonText {
public:
    SavedJsonText() = delete;

    /// BestScore in the shortest form that reads back to the same float; a name that is not
    /// valid UTF-8 has its bad bytes replaced by U+FFFD so that the text stays valid JSON.
    static std::string Write(const PlayerDataJson& playerData);
    static std::string Write(const ItemsJson& items);

    /// Throws std::invalid_argument, saying why, when `text` is not a usable player record.
    static PlayerDataJson ReadPlayerData(std::string_view text);
    /// Throws std::invalid_argument, saying why, when `text` is not a usable item record (its
    /// three lists of different lengths included).
    static ItemsJson ReadItems(std::string_view text);
};

}  // namespace sneaky
