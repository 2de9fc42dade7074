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

namespace {

// A copy's turn to wait for the lock is an open-file lock on the lock file's first byte, apart
// from the flock: taken (F_WRLCK) before the flock is tried, given up (F_UNLCK) once it is held.
// A copy that has just let go of the lock must wait for its turn, which a waiting copy holds,
// so it cannot take the lock back at once, save after save, until the waiting one gives up.
// Returns 0, or why not (ENOTSUP where there are no such locks).
int ChangeTurn([[maybe_unused]] int fd, [[maybe_unused]] short type) {
#ifdef F_OFD_SETLK
    struct flock turn {};
    turn.l_type = type;
    turn.l_whence = SEEK_SET;
    turn.l_start = 0;
    turn.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &turn) == 0 ? 0 : errno;
#else
    return ENOTSUP;
#endif
}

// False when the turn has not come by `giveUp`, or cannot be had here: then the lock is
// waited for out of turn.
bool TakeTurn(int fd, std::chrono::steady_clock::time_point giveUp) {
    for (int error; (error = ChangeTurn(fd, F_WRLCK)) != 0;) {
        const bool held = error == EAGAIN || error == EACCES || error == EINTR;
        if (!held || std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace

// Polls rather than blocks, so that a copy stuck holding the lock costs a bounded wait; waits in
// turn, so that each waiting copy gets the lock when the holder next lets go.
int SaveLock::Take(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        SaveUnlocked("cannot open " + file.string() + ": " + std::system_category().message(errno));
        return -1;
    }
    const auto giveUp = std::chrono::steady_clock::now() + kPatience;
    const bool inTurn = TakeTurn(fd, giveUp);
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
    if (inTurn) {
        ChangeTurn(fd, F_UNLCK);
    }
    return fd;
}

void SaveLock::SaveUnlocked(const std::string& reason) {
    engine::Log("Saving without the lock of the data directory: " + reason);
}

}  // namespace sneaky
