#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace sneaky {

/// Holds the data directory's advisory lock (flock on its lock file "Saves.lock") for as long as
/// it lives, so that a read-modify-write of a saved file by this copy of the game is never
/// interleaved with one of another copy. Nested locks of one thread take it once. A lock that
/// cannot be taken within kPatience (a copy that hangs holding it, a lock file that cannot be
/// made) is logged and the game goes on without it.
class SaveLock {
public:
    static constexpr std::chrono::milliseconds kPatience{1000};
    static constexpr const char* kFileName = "Saves.lock";

    SaveLock();
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

private:
    static int Take(const std::filesystem::path& file);
    static void SaveUnlocked(const std::string& reason);
};

}  // namespace sneaky
