#include "game/data/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "engine/Log.h"
#include "engine/World.h"

namespace sneaky {

// The lock file, open and locked (or -1 when the lock could not be taken) until the last of
// its holders lets go; that may be the saver's thread, once a save is on disk.
class SaveLock::LockFile {
public:
    explicit LockFile(int fd) : _fd(fd) {}
    ~LockFile() {
        if (_fd >= 0) {
            ::close(_fd);  // releases the lock
        }
    }
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

private:
    int _fd;
};

SaveLock::SaveLock() : _held(Share(engine::World::Current().PersistentDataPath() / kFileName)) {
}

// The lock this copy holds on `file`, taken when nothing holds it yet.
std::shared_ptr<SaveLock::LockFile> SaveLock::Share(const std::filesystem::path& file) {
    static std::mutex mutex;
    static std::map<std::filesystem::path, std::weak_ptr<LockFile>> held;
    const std::lock_guard lock(mutex);
    std::weak_ptr<LockFile>& slot = held[file];
    if (std::shared_ptr<LockFile> live = slot.lock()) {
        return live;
    }
    auto taken = std::make_shared<LockFile>(Take(file));
    slot = taken;
    return taken;
}

// Polls rather than blocks, so that a copy stuck holding the lock costs a bounded wait.
int SaveLock::Take(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        SaveUnlocked("cannot open " + file.string() + ": " + std::system_category().message(errno));
        return -1;
    }
    const auto giveUp = std::chrono::steady_clock::now() + kPatience;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            SaveUnlocked("cannot lock " + file.string() + ": " +
                         std::system_category().message(errno));
        } else if (std::chrono::steady_clock::now() > giveUp) {
            SaveUnlocked("another copy of the game has held " + file.filename().string() +
                         " for over " + std::to_string(kPatience.count()) + " ms");
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        ::close(fd);
        return -1;
    }
    return fd;
}

void SaveLock::SaveUnlocked(const std::string& reason) {
    engine::Log("Saving without the lock of the data directory: " + reason);
}

}  // namespace sneaky
