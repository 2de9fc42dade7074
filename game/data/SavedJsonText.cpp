#include "game/data/SavedJsonText.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/JsonValueText.h"
#include "engine/NumberText.h"
#include "game/data/JsonObjectMembers.h"

namespace sneaky {

namespace {

// Floats parse straight to single precision (strtof), so BestScore reads back exactly as written
// rather than through a double.
using SavedJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                       std::uint64_t, float>;

std::string QuotedString(const std::string& text) {
    return SavedJson(text).dump(-1, ' ', false, SavedJson::error_handler_t::replace);
}

template <class List>
std::string ArrayText(const List& list) {
    std::string text = "[";
    for (std::size_t i = 0; i < list.size(); ++i) {
        text += i == 0 ? "" : ",";
        if constexpr (std::is_same_v<typename List::value_type, bool>) {
            text += list[i] ? "true" : "false";
        } else {
            text += std::to_string(list[i]);
        }
    }
    return text + "]";
}

std::invalid_argument Unusable(const std::string& member, const std::string& why) {
    return std::invalid_argument("\"" + member + "\" " + why);
}

// The parser quotes the token it stopped in, which may be the rest of a huge text.
std::string Shortened(const std::string& reason) {
    constexpr std::size_t kLongestReason = 160;
    return reason.size() > kLongestReason ? reason.substr(0, kLongestReason) + "..." : reason;
}

// A member that could not be parsed: its name (or what stands for it) and why.
struct BadMember {
    std::string Name;
    std::string Why;
};

// The object's members that parse, each on its own, so that a number out of range or a bad
// string spoils only its member; the others go to `bad`. Throws std::invalid_argument when the
// text is not shaped as an object.
SavedJson ParseObject(std::string_view text, std::vector<BadMember>& bad) {
    SavedJson document = SavedJson::object();
    for (const auto& member : JsonObjectMembers::Split(text)) {
        SavedJson name;
        try {
            name = SavedJson::parse(member.Name.begin(), member.Name.end());
        } catch (const SavedJson::exception& error) {
            bad.push_back({"(a member name)", "cannot be read: " + Shortened(error.what())});
            continue;
        }
        try {
            document[name.get<std::string>()] =
                SavedJson::parse(member.Value.begin(), member.Value.end());
        } catch (const SavedJson::exception& error) {
            bad.push_back({name.get<std::string>(), "cannot be read: " + Shortened(error.what())});
        }
    }
    return document;
}

std::int32_t Int32Of(const SavedJson& value, const std::string& member) {
    constexpr std::int64_t kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kHighest = std::numeric_limits<std::int32_t>::max();
    const bool inRange =
        (value.is_number_unsigned() && value.get<std::uint64_t>() <= kHighest) ||
        (value.is_number_integer() && !value.is_number_unsigned() &&
         value.get<std::int64_t>() >= kLowest && value.get<std::int64_t>() <= kHighest);
    if (!inRange) {
        throw Unusable(member, "is not a 32-bit integer: " + engine::DescribeJsonValue(value));
    }
    return static_cast<std::int32_t>(value.get<std::int64_t>());
}

// Money read from a file is never below 0: a debt the game never makes.
std::int32_t MoneyOf(const SavedJson& value, const std::string& member) {
    const std::int32_t money = Int32Of(value, member);
    if (money < 0) {
        throw Unusable(member, "is negative: " + engine::DescribeJsonValue(value));
    }
    return money;
}

float FloatOf(const SavedJson& value, const std::string& member) {
    if (!value.is_number() || !std::isfinite(value.get<float>())) {
        throw Unusable(member, "is not a finite number: " + engine::DescribeJsonValue(value));
    }
    return value.get<float>();
}

bool BoolOf(const SavedJson& value, const std::string& member) {
    if (!value.is_boolean()) {
        throw Unusable(member, "is not true or false: " + engine::DescribeJsonValue(value));
    }
    return value.get<bool>();
}

std::string StringOf(const SavedJson& value, const std::string& member) {
    if (!value.is_string()) {
        throw Unusable(member, "is not a string: " + engine::DescribeJsonValue(value));
    }
    return value.get<std::string>();
}

// The list `member` read entry by entry with `entryOf`; empty when the member is missing.
template <class Entry>
std::vector<Entry> ListOf(const SavedJson& document, const std::string& member,
                          Entry (*entryOf)(const SavedJson&, const std::string&)) {
    std::vector<Entry> list;
    if (!document.contains(member)) {
        return list;
    }
    const SavedJson& array = document.at(member);
    if (!array.is_array()) {
        throw Unusable(member, "is not a list: " + engine::DescribeJsonValue(array));
    }
    for (const SavedJson& entry : array) {
        list.push_back(entryOf(entry, member));
    }
    return list;
}

// Reads `member` into `field` when it is there; a bad one leaves `field` at its default and is
// noted in `reading`.
template <class Field>
void ReadMember(const SavedJson& document, const std::string& member,
                Field (*valueOf)(const SavedJson&, const std::string&), Field& field,
                SavedJsonText::PlayerDataReading& reading) {
    const auto found = document.find(member);
    if (found == document.end()) {
        return;
    }
    try {
        field = valueOf(*found, member);
    } catch (const std::invalid_argument& error) {
        reading.BadMembers.push_back(member);
        reading.Problems.push_back(error.what());
    }
}

template <class Record>
void Note(const BadMember& member, SavedJsonText::Reading<Record>& reading) {
    reading.BadMembers.push_back(member.Name);
    reading.Problems.push_back("\"" + member.Name + "\" " + member.Why);
}

}  // namespace

std::string SavedJsonText::Write(const PlayerDataJson& playerData) {
    return "{\"Name\":" + QuotedString(playerData.Name) +
           ",\"BestScore\":" + engine::ShortestText(playerData.BestScore) +
           ",\"Money\":" + std::to_string(playerData.Money) + "}";
}

std::string SavedJsonText::Write(const ItemsJson& items) {
    return "{\"Ids\":" + ArrayText(items.Ids) +
           ",\"IsPurchareds\":" + ArrayText(items.IsPurchareds) +
           ",\"IsUseds\":" + ArrayText(items.IsUseds) + "}";
}

SavedJsonText::PlayerDataReading SavedJsonText::ReadPlayerData(std::string_view text) {
    std::vector<BadMember> bad;
    const SavedJson document = ParseObject(text, bad);
    PlayerDataReading reading;
    for (const BadMember& member : bad) {
        Note(member, reading);
    }
    ReadMember(document, "Name", &StringOf, reading.Record.Name, reading);
    ReadMember(document, "BestScore", &FloatOf, reading.Record.BestScore, reading);
    ReadMember(document, "Money", &MoneyOf, reading.Record.Money, reading);
    return reading;
}

SavedJsonText::ItemsReading SavedJsonText::ReadItems(std::string_view text) {
    std::vector<BadMember> bad;
    const SavedJson document = ParseObject(text, bad);
    ItemsReading reading;
    for (const BadMember& member : bad) {
        if (member.Name == "Ids" || member.Name == "IsPurchareds" || member.Name == "IsUseds") {
            throw Unusable(member.Name, member.Why);
        }
        Note(member, reading);
    }
    ItemsJson& items = reading.Record;
    items.Ids = ListOf(document, "Ids", &Int32Of);
    items.IsPurchareds = ListOf(document, "IsPurchareds", &BoolOf);
    items.IsUseds = ListOf(document, "IsUseds", &BoolOf);
    if (!items.ListsMatch()) {
        throw std::invalid_argument("its lists differ in length (Ids " +
                                    std::to_string(items.Ids.size()) + ", IsPurchareds " +
                                    std::to_string(items.IsPurchareds.size()) + ", IsUseds " +
                                    std::to_string(items.IsUseds.size()) + ")");
    }
    return reading;
}

}  // namespace sneaky
