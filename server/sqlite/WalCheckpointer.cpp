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
    auto& checkpointer = *static_cast<WalCheckpointer*>(self);
    {
        const std::lock_guard lock(checkpointer._mutex);
        if (frames < checkpointer._nextCopy) {
            return SQLITE_OK;
        }
        checkpointer._requested = true;
        checkpointer._frames = frames;
        // Each copy takes a good part of the log, and syncs the disk only that often.
        checkpointer._nextCopy = frames + LogFrames;
    }
    checkpointer._wake.notify_one();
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
        LogState log = CopyLog();
        if (frames >= RestartFrames) {
            // Copies again while commits go on until little is left: the writer waits only for
            // that little.
            for (int round = 1; round < CatchUpRounds && log.Logged - log.Copied > LogFrames / 4;
                 ++round) {
                log = CopyLog();
            }
            // The rest, with no commit in between, so that the next one starts the log afresh.
            const std::lock_guard writer(_writerLock);
            log = CopyLog();
            // The frames of the commits that asked meanwhile are copied too. When a reader
            // elsewhere kept the log from being copied whole, it is tried again later.
            const std::lock_guard lock(_mutex);
            _requested = false;
            _nextCopy = log.Copied == log.Logged ? LogFrames : log.Logged + LogFrames;
        }
    }
}

WalCheckpointer::LogState WalCheckpointer::CopyLog() {
    // A failed copy leaves the log as it is; later commits ask again.
    LogState log{0, -1};
    sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log.Logged, &log.Copied);
    return log;
}

}  // namespace server
