#include "game/data/JsonWork.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "game/data/SavedFile.h"
#include "game/data/SavedJsonText.h"

namespace sneaky {

namespace {

constexpr std::string_view kPlayerDataFile = "PlayerData.json";
constexpr std::string_view kItemsFile = "ItemManager.json";

// The record parsed from the file; a missing or unusable file is replaced by the defaults,
// which are returned.
template <class Record>
Record ReadOrCreate(std::string_view fileName, Record (*parse)(std::string_view)) {
    const SavedFile file(fileName);
    if (const std::optional<std::string> text = file.Read()) {
        try {
            return parse(*text);
        } catch (const std::invalid_argument& error) {
            file.SetAside(error.what());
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
    return ReadOrCreate(kPlayerDataFile, &SavedJsonText::ReadPlayerData);
}

bool JsonWork::DeleteAllPlayerDataData() {
    return WriteJsonPlayerData(PlayerDataJson{});
}

ItemsJson JsonWork::ReadJsonItemsManager() {
    return ReadOrCreate(kItemsFile, &SavedJsonText::ReadItems);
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
