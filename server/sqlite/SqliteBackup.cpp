#include "server/sqlite/SqliteBackup.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <system_error>
#include <thread>

#include "server/ScoreStore.h"

namespace server {
namespace {

/// How long a backup waits for a moment when the server is not holding the file's locks.
constexpr auto BusyPatience = std::chrono::seconds(30);

/// A connection closed when the call leaves, whatever way it leaves.
class Connection {
public:
    Connection(const std::filesystem::path& path, int flags) {
        if (sqlite3_open_v2(path.c_str(), &_db, flags, nullptr) != SQLITE_OK) {
            const std::string reason = _db ? sqlite3_errmsg(_db) : "out of memory";
            sqlite3_close(_db);
            throw StoreError("sqlite: cannot open " + path.string() + ": " + reason);
        }
        sqlite3_busy_timeout(_db, 1000);
    }
    ~Connection() { sqlite3_close(_db); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* Get() const { return _db; }

private:
    sqlite3* _db = nullptr;
};

void CopyPages(const Connection& from, const Connection& to) {
    sqlite3_backup* backup = sqlite3_backup_init(to.Get(), "main", from.Get(), "main");
    if (backup == nullptr) {
        throw StoreError(std::string("sqlite: cannot start the backup: ") +
                         sqlite3_errmsg(to.Get()));
    }
    const auto deadline = std::chrono::steady_clock::now() + BusyPatience;
    int status = SQLITE_OK;
    // All pages in one step, so the copy is one moment of the source.
    while ((status = sqlite3_backup_step(backup, -1)) == SQLITE_BUSY || status == SQLITE_LOCKED) {
        if (std::chrono::steady_clock::now() > deadline) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    sqlite3_backup_finish(backup);
    if (status != SQLITE_DONE) {
        throw StoreError(std::string("sqlite: backup failed: ") + sqlite3_errstr(status));
    }
}

void Check(const Connection& copy) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(copy.Get(), "PRAGMA quick_check", -1, &statement, nullptr);
    const bool whole =
        sqlite3_step(statement) == SQLITE_ROW &&
        std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) == "ok";
    sqlite3_finalize(statement);
    if (!whole) {
        throw StoreError("sqlite: the copy does not pass a check");
    }
}

/// Makes the rename that published the copy survive a crash of the machine.
void SyncDirectory(const std::filesystem::path& directory) {
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

void SqliteBackup::Copy(const std::filesystem::path& source,
                        const std::filesystem::path& destination) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(source, error)) {
        throw StoreError("sqlite: no store at " + source.string());
    }
    if (std::filesystem::equivalent(source, destination, error)) {
        throw StoreError("sqlite: the backup would overwrite the store itself");
    }
    // A log beside the destination would be read as part of the copy.
    if (std::filesystem::exists(destination.string() + "-wal", error)) {
        throw StoreError("sqlite: " + destination.string() +
                         " has a write-ahead log beside it (a server may be using it)");
    }
    const std::filesystem::path partial = destination.string() + ".partial";
    std::filesystem::remove(partial, error);
    try {
        // Read-write without create: SQLite writes the shared lock memory even to read a file
        // in WAL mode, and a store that is not there must not be made.
        const Connection from(source, SQLITE_OPEN_READWRITE);
        const Connection to(partial, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        CopyPages(from, to);
        Check(to);
    } catch (const StoreError&) {
        std::filesystem::remove(partial, error);
        throw;
    }
    std::filesystem::rename(partial, destination, error);
    if (error) {
        std::filesystem::remove(partial, error);
        throw StoreError("sqlite: cannot write " + destination.string());
    }
    SyncDirectory(destination.parent_path());
}

}  // namespace server
