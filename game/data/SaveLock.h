#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace sneaky {

/// Holds the data directory's advisory lock (flock on its lock file "Saves.lock") for as long as
/// it lives, or anything it handed its hold to does, so that a read-modify-write of a saved file
/// by this copy of the game is never interleaved with one of another copy. The locks of one
/// copy of the game share one: a nested lock, or one taken while a save is still on its way to
/// the disk, takes nothing more. Copies waiting for it get it in turn, so one that saves over and
/// over does not keep it from another. A lock that cannot be taken within kPatience (a copy that
/// hangs holding it, a lock file that cannot be made) is logged and the game goes on without it.
class SaveLock {
public:
    static constexpr std::chrono::milliseconds kPatience{1000};
    static constexpr const char* kFileName = "Saves.lock";

    SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    /// Keeps the lock held for as long as the returned handle lives, past this SaveLock: what a
    /// save that reaches the disk later holds until its file is in place.
    std::shared_ptr<void> Hold() const { return _held; }

private:
    class LockFile;

    static std::shared_ptr<LockFile> Share(const std::filesystem::path& file);
    static int Take(const std::filesystem::path& file);
    static void SaveUnlocked(const std::string& reason);

    std::shared_ptr<LockFile> _held;
};

}  // namespace sneaky
