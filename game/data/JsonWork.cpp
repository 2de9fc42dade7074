#include "game/data/JsonWork.h"

#include <sys/stat.h>
#include <time.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"
#include "game/data/SaveLock.h"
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

// The record as read: members that could not be used reset to their defaults (or dropped), and
// the file, when it had such members, set aside and replaced by what was kept.
template <class Record>
Record Repaired(const SavedFile& file, SavedJsonText::Reading<Record> reading) {
    if (!reading.BadMembers.empty() &&
        file.SetAside(Joined(reading.Problems, "; "),
                      "reset " + Quoted(reading.BadMembers) + " to defaults, keeping the rest")) {
        file.Write(SavedJsonText::Write(reading.Record));
    }
    return reading.Record;
}

// The record of a reading that needs no change to the file.
template <class Record>
std::optional<Record> CleanRecord(SavedJsonText::Reading<Record> reading) {
    return reading.BadMembers.empty() ? std::optional(reading.Record) : std::nullopt;
}

// The record parsed from a file that is there and needs no change, read without the lock.
template <class Record>
std::optional<Record> ReadClean(const SavedFile& file,
                                SavedJsonText::Reading<Record> (*parse)(std::string_view)) {
    if (const std::optional<std::string> text = file.Read()) {
        try {
            return CleanRecord(parse(*text));
        } catch (const std::invalid_argument&) {
        }
    }
    return std::nullopt;
}

// The record parsed from the file; a missing or unusable file is replaced by the defaults,
// which are returned. An unusable file that could not be set aside is not replaced. Whatever
// writes holds the lock from its read on, so that another copy's save in between is not
// replaced by defaults.
template <class Record>
Record ReadOrCreate(std::string_view fileName,
                    SavedJsonText::Reading<Record> (*parse)(std::string_view)) {
    const SavedFile file(fileName);
    if (std::optional<Record> clean = ReadClean(file, parse)) {
        return *std::move(clean);
    }
    const SaveLock lock;
    if (const std::optional<std::string> text = file.Read()) {
        try {
            return Repaired(file, parse(*text));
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

// The labels read the player file every frame: the last reading is kept and reused while the
// file on disk is still the one it came from, known by its device, inode, size and modification
// time. A file changed within the file clock's current tick is read again every time, since a
// second write within that tick could keep all four. Main thread only, like every user of the
// saved files.
struct FileStamp {
    std::filesystem::path Path;
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    std::int64_t ModifiedNs = 0;

    bool operator==(const FileStamp&) const = default;
};

// For a file system whose times are whole seconds or coarser (FAT keeps two), and where the
// file clock cannot be read.
constexpr std::int64_t kRacyWindowNs = 2'000'000'000;

std::int64_t Nanoseconds(const timespec& time) {
    return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

// A later write could keep the time `modified` has: it is the file clock's current tick (Linux
// stamps files from the coarse real-time clock), or it is within the window of a file system
// that keeps whole seconds. A fast headless run waits out a tick, not the window.
bool Racy(const timespec& modified) {
#ifdef CLOCK_REALTIME_COARSE
    timespec tick{};
    if (modified.tv_nsec != 0 && clock_gettime(CLOCK_REALTIME_COARSE, &tick) == 0) {
        return Nanoseconds(modified) >= Nanoseconds(tick);
    }
#endif
    const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    return now - Nanoseconds(modified) < kRacyWindowNs;
}

std::optional<FileStamp> StampOf(const std::filesystem::path& path) {
    // The file on disk is not what a read gets while a save of it is on its way.
    if (engine::World::Current().Saves().Queued(path)) {
        return std::nullopt;
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    if (Racy(info.st_mtim)) {
        return std::nullopt;
    }
    return FileStamp{path, info.st_dev, info.st_ino, info.st_size, Nanoseconds(info.st_mtim)};
}

// A save refused before it was made.
bool Refused(const SaveOutcome& saved) {
    if (saved) {
        saved(false);
    }
    return false;
}

struct PlayerDataCache {
    std::optional<FileStamp> Stamp;
    PlayerDataJson Record;
};

PlayerDataCache& LastPlayerData() {
    static PlayerDataCache cache;
    return cache;
}

}  // namespace

bool JsonWork::WriteJsonPlayerData(const PlayerDataJson& playerData, SaveOutcome saved) {
    // JSON has no infinity or NaN: such a text could not be read back.
    if (!std::isfinite(playerData.BestScore)) {
        engine::Log("Not saving " + std::string(kPlayerDataFile) +
                    ": BestScore is not a finite number");
        return Refused(saved);
    }
    LastPlayerData().Stamp.reset();
    return SavedFile(kPlayerDataFile).Write(SavedJsonText::Write(playerData), std::move(saved));
}

PlayerDataJson JsonWork::ReadJsonPlayerData() {
    PlayerDataCache& cache = LastPlayerData();
    // Stamped before reading: a change in between makes the stamp stale, so it is read again.
    const auto stamp = StampOf(engine::World::Current().PersistentDataPath() / kPlayerDataFile);
    if (stamp && cache.Stamp == stamp) {
        return cache.Record;
    }
    cache.Record = ReadOrCreate(kPlayerDataFile, &SavedJsonText::ReadPlayerData);
    cache.Stamp = stamp;
    return cache.Record;
}

bool JsonWork::DeleteAllPlayerDataData() {
    return WriteJsonPlayerData(PlayerDataJson{});
}

ItemsJson JsonWork::ReadJsonItemsManager() {
    return ReadOrCreate(kItemsFile, &SavedJsonText::ReadItems);
}

bool JsonWork::WriteJsonItem(const ItemsJson& im, SaveOutcome saved) {
    // Reading would set such a file aside, losing every item's state.
    if (!im.ListsMatch()) {
        engine::Log("Not saving " + std::string(kItemsFile) + ": its lists differ in length");
        return Refused(saved);
    }
    return SavedFile(kItemsFile).Write(SavedJsonText::Write(im), std::move(saved));
}

std::optional<ItemJson> JsonWork::ReadJsonItem(std::int32_t id) {
    const ItemsJson items = ReadJsonItemsManager();
    const std::optional<std::size_t> position = items.IndexOf(id);
    if (!position) {
        return std::nullopt;
    }
    return ItemJson(id, items.IsPurchareds[*position], items.IsUseds[*position]);
}

bool JsonWork::WriteJsonItem(std::int32_t id, bool isPurchared, bool isUsed, SaveOutcome saved) {
    const SaveLock lock;
    ItemsJson items = ReadJsonItemsManager();
    if (const std::optional<std::size_t> position = items.IndexOf(id)) {
        items.IsPurchareds[*position] = isPurchared;
        items.IsUseds[*position] = isUsed;
    }
    return WriteJsonItem(items, std::move(saved));
}

bool JsonWork::AddJsonItem(std::int32_t id, SaveOutcome saved) {
    const SaveLock lock;
    ItemsJson items = ReadJsonItemsManager();
    items.Add(id);
    return WriteJsonItem(items, std::move(saved));
}

bool JsonWork::DeleteAllItemData() {
    return WriteJsonItem(ItemsJson{});
}

}  // namespace sneaky
