#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

struct sqlite3;

namespace server {

/// Copies a WAL database's log back into the database file on a thread of its own, so that the
/// connection that writes does not wait for the disk meanwhile (SQLite would copy it, and sync
/// the disk, within the commit that passes the mark). Copies run while commits go on; once the
/// log is long, the last part is copied with the writer's lock held, so that the whole log is
/// copied and the next commit starts it afresh: a log never copied whole only grows.
class WalCheckpointer {
public:
    /// Frames in the log past which it is copied back: SQLite's own default.
    static constexpr int LogFrames = 1000;
    /// Frames past which the log is made to start afresh, which holds the writer for a moment.
    static constexpr int RestartFrames = 4 * LogFrames;
    /// Copies at most, while commits go on, before the writer is held for the rest.
    static constexpr int CatchUpRounds = 4;

    /// Takes over `own`, a connection of its own to the same file, and replaces SQLite's copying
    /// after the commits of `writer`, which `writerLock` guards.
    WalCheckpointer(sqlite3* writer, std::timed_mutex& writerLock, sqlite3* own);
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

private:
    /// SQLite's hook after each commit of the writer, with the frames now in the log.
    static int OnCommit(void* self, sqlite3* db, const char* name, int frames);
    void Run();
    /// Frames in the log, and those of them copied back.
    struct LogState {
        int Logged;
        int Copied;
    };
    /// Copies what it can of the log.
    LogState CopyLog();

    std::timed_mutex& _writerLock;
    sqlite3* _db;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _requested = false;
    /// The log's frames at the last commit that asked.
    int _frames = 0;
    /// The log's frames at which a commit asks for the next copy.
    int _nextCopy = LogFrames;
    bool _stopping = false;
    /// Last, so it starts once everything it uses is ready.
    std::thread _thread;
};

}  // namespace server
