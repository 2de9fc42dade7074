#include "game/data/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <thread>

#include "engine/Log.h"
#include "engine/World.h"

namespace sneaky {

namespace {

// The lock of this thread's outermost SaveLock: its file, or -1 while none is held (or it could
// not be taken), and how many SaveLocks are alive.
struct HeldLock {
    int Fd = -1;
    int Depth = 0;
};

thread_local HeldLock held;

}  // namespace

SaveLock::SaveLock() {
    if (held.Depth++ == 0) {
        held.Fd = Take(engine::World::Current().PersistentDataPath() / kFileName);
    }
}

SaveLock::~SaveLock() {
    if (--held.Depth == 0 && held.Fd >= 0) {
        ::close(held.Fd);  // releases the lock
        held.Fd = -1;
    }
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
