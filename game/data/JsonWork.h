#pragma once

#include <cstdint>
#include <optional>

#include "game/data/ItemJson.h"
#include "game/data/ItemsJson.h"
#include "game/data/PlayerDataJson.h"
#include "game/data/SavedFile.h"

namespace sneaky {

/// Every read and write of the two saved files, PlayerData.json and ItemManager.json in the
/// persistent data directory. Nothing is kept in memory: each read goes to the file and each
/// write replaces it whole. A missing file is created with the default record; an unusable one
/// (not JSON, wrong member types, item lists of different lengths, not a regular file) is set
/// aside and then treated as missing, except that a player record keeps the members that read
/// correctly. A file that cannot be read at all is left alone, and the run plays on defaults
/// kept in memory (see SavedFile). File failures are logged and the game goes on. Each write
/// returns false when it is known to have failed at once, and tells `saved`, when given, whether
/// it reached the disk: at once, or a frame or so later when saves are made in the background;
/// until then every read sees what it saves.
class JsonWork {
public:
    JsonWork() = delete;

    /// Replaces PlayerData.json with `playerData`; a BestScore that is not a finite number is
    /// refused with a log line.
    static bool WriteJsonPlayerData(const PlayerDataJson& playerData, SaveOutcome saved = {});
    /// The record in PlayerData.json, which is first created with defaults when missing.
    static PlayerDataJson ReadJsonPlayerData();
    /// Writes the default player record, erasing name, best score and money. True when saved.
    static bool DeleteAllPlayerDataData();

    /// The record in ItemManager.json, which is first created empty when missing.
    static ItemsJson ReadJsonItemsManager();
    /// Replaces ItemManager.json with `im`; lists of different lengths are refused with a log
    /// line.
    static bool WriteJsonItem(const ItemsJson& im, SaveOutcome saved = {});
    /// The state of the first entry of `id`, or nothing when `id` has no entry.
    static std::optional<ItemJson> ReadJsonItem(std::int32_t id);
    /// Sets both flags of the first entry of `id` and rewrites the file; an id without an entry
    /// is not added and the file is rewritten unchanged.
    static bool WriteJsonItem(std::int32_t id, bool isPurchared, bool isUsed,
                              SaveOutcome saved = {});
    /// Appends an entry for `id`, neither bought nor equipped, even if `id` has one.
    static bool AddJsonItem(std::int32_t id, SaveOutcome saved = {});
    /// Writes an empty item record, erasing every item's state. True when saved.
    static bool DeleteAllItemData();
};

}  // namespace sneaky
