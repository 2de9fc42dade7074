#include "server/sqlite/WalCheckpointer.h"

#include <sqlite3.h>

namespace server {

WalCheckpointer::WalCheckpointer(sqlite3* writer, std::timed_mutex& writerLock, sqlite3* own)
    : _writerLock(writerLock), _db(own), _thread([this] { Run(); }) {
    // Replaces the hook through which SQLite copies the log itself.
    sqlite3_wal_hook(writer, &WalCheckpointer::OnCommit, this);
}

WalCheckpointer::~WalCheckpointer() {
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
    sqlite3_close(_db);
}

int WalCheckpointer::OnCommit(void* self, sqlite3*, const char*, int frames) {
    if (frames >= LogFrames) {
        auto& checkpointer = *static_cast<WalCheckpointer*>(self);
        {
            const std::lock_guard lock(checkpointer._mutex);
            checkpointer._requested = true;
            checkpointer._frames = frames;
        }
        checkpointer._wake.notify_one();
    }
    return SQLITE_OK;
}

void WalCheckpointer::Run() {
    for (;;) {
        int frames = 0;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _requested || _stopping; });
            if (_stopping) {
                return;
            }
            _requested = false;
            frames = _frames;
        }
        CopyLog();
        if (frames >= RestartFrames) {
            // The rest, with no commit in between, so that the next one starts the log afresh.
            const std::lock_guard writer(_writerLock);
            CopyLog();
            // The frames of the commits that asked meanwhile are copied too.
            const std::lock_guard lock(_mutex);
            _requested = false;
        }
    }
}

void WalCheckpointer::CopyLog() {
    // A failed copy leaves the log as it is; the next commits ask again.
    sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

}  // namespace server
