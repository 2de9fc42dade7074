#include "game/data/JsonWork.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "game/data/SavedFile.h"
#include "game/data/SavedJsonText.h"

namespace sneaky {

namespace {

constexpr std::string_view kPlayerDataFile = "PlayerData.json";
constexpr std::string_view kItemsFile = "ItemManager.json";

std::string Joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : std::string(separator)) + part;
    }
    return text;
}

std::string Quoted(const std::vector<std::string>& names) {
    std::vector<std::string> quoted;
    for (const std::string& name : names) {
        quoted.push_back("\"" + name + "\"");
    }
    return Joined(quoted, ", ");
}

// The player record as read: members that could not be used reset to their defaults, and the
// file, when it had such members, set aside and replaced by what was kept.
PlayerDataJson RepairedPlayerData(const SavedFile& file, SavedJsonText::PlayerDataReading reading) {
    if (!reading.BadMembers.empty() &&
        file.SetAside(Joined(reading.Problems, "; "),
                      "reset " + Quoted(reading.BadMembers) + " to defaults, keeping the rest")) {
        file.Write(SavedJsonText::Write(reading.Record));
    }
    return reading.Record;
}

ItemsJson RepairedItems(const SavedFile&, ItemsJson items) {
    return items;
}

// The record parsed from the file; a missing or unusable file is replaced by the defaults,
// which are returned. An unusable file that could not be set aside is not replaced.
template <class Reading, class Record>
Record ReadOrCreate(std::string_view fileName, Reading (*parse)(std::string_view),
                    Record (*repaired)(const SavedFile&, Reading)) {
    const SavedFile file(fileName);
    if (const std::optional<std::string> text = file.Read()) {
        try {
            return repaired(file, parse(*text));
        } catch (const std::invalid_argument& error) {
            if (!file.SetAside(error.what())) {
                return Record{};
            }
        }
    }
    const Record defaults;
    file.Write(SavedJsonText::Write(defaults));
    return defaults;
}

}  // namespace

bool JsonWork::WriteJsonPlayerData(const PlayerDataJson& playerData) {
    // JSON has no infinity or NaN: such a text could not be read back.
    if (!std::isfinite(playerData.BestScore)) {
        engine::Log("Not saving " + std::string(kPlayerDataFile) +
                    ": BestScore is not a finite number");
        return false;
    }
    return SavedFile(kPlayerDataFile).Write(SavedJsonText::Write(playerData));
}

PlayerDataJson JsonWork::ReadJsonPlayerData() {
    return ReadOrCreate(kPlayerDataFile, &SavedJsonText::ReadPlayerData, &RepairedPlayerData);
}

bool JsonWork::DeleteAllPlayerDataData() {
    return WriteJsonPlayerData(PlayerDataJson{});
}

ItemsJson JsonWork::ReadJsonItemsManager() {
    return ReadOrCreate(kItemsFile, &SavedJsonText::ReadItems, &RepairedItems);
}

bool JsonWork::WriteJsonItem(const ItemsJson& im) {
    // Reading would set such a file aside, losing every item's state.
    if (!im.ListsMatch()) {
        engine::Log("Not saving " + std::string(kItemsFile) + ": its lists differ in length");
        return false;
    }
    return SavedFile(kItemsFile).Write(SavedJsonText::Write(im));
}

std::optional<ItemJson> JsonWork::ReadJsonItem(std::int32_t id) {
    const ItemsJson items = ReadJsonItemsManager();
    const std::optional<std::size_t> position = items.IndexOf(id);
    if (!position) {
        return std::nullopt;
    }
    return ItemJson(id, items.IsPurchareds[*position], items.IsUseds[*position]);
}

bool JsonWork::WriteJsonItem(std::int32_t id, bool isPurchared, bool isUsed) {
    ItemsJson items = ReadJsonItemsManager();
    if (const std::optional<std::size_t> position = items.IndexOf(id)) {
        items.IsPurchareds[*position] = isPurchared;
        items.IsUseds[*position] = isUsed;
    }
    return WriteJsonItem(items);
}

bool JsonWork::AddJsonItem(std::int32_t id) {
    ItemsJson items = ReadJsonItemsManager();
    items.Add(id);
    return WriteJsonItem(items);
}

bool JsonWork::DeleteAllItemData() {
    return WriteJsonItem(ItemsJson{});
}

}  // namespace sneaky
