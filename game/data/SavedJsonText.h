#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/data/ItemsJson.h"
#include "game/data/PlayerDataJson.h"

namespace sneaky {

/// The text of the two saved files. Written: one JSON object whose members are the record's
/// fields in declaration order, without any whitespace, UTF-8 without a byte-order mark.
/// Read: any JSON object, each member parsed on its own; a missing member keeps its default and
/// an unknown one is ignored. A player record's member that cannot be parsed (a number out of
/// range, a string that is not valid UTF-8), is of the wrong type or is out of range (negative
/// money included) keeps its default while the others are read, and an unknown one that cannot
/// be parsed is dropped and noted; the three item lists belong together, so one bad list makes
/// the whole text unusable.
/// Messages describe a bad value by its kind and first bytes, never in full.
class SavedJsonText {
public:
    SavedJsonText() = delete;

    /// BestScore in the shortest form that reads back to the same float; a name that is not
    /// valid UTF-8 has its bad bytes replaced by U+FFFD so that the text stays valid JSON.
    static std::string Write(const PlayerDataJson& playerData);
    static std::string Write(const ItemsJson& items);

    /// A record read from a text: the members that read correctly, defaults for the rest.
    template <class T>
    struct Reading {
        T Record;
        /// The members that were there but unusable, and why, in the same order.
        std::vector<std::string> BadMembers;
        std::vector<std::string> Problems;
    };
    using PlayerDataReading = Reading<PlayerDataJson>;
    using ItemsReading = Reading<ItemsJson>;

    /// Throws std::invalid_argument, saying why, when `text` is not a JSON object at all.
    static PlayerDataReading ReadPlayerData(std::string_view text);
    /// Throws std::invalid_argument, saying why, when `text` is not a usable item record (a bad
    /// list, or three lists of different lengths); an unknown member that cannot be parsed is
    /// dropped and noted.
    static ItemsReading ReadItems(std::string_view text);
};

}  // namespace sneaky
