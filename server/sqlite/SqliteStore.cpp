/*
 * Keeps ranked scores in one SQLite database reached through a single connection, which one mutex
 * serialises; a second mutex guards the add queue, the board versions and the cached pages. An add
 * is queued as a pointer, written by the commit thread in a transaction with others that were
 * waiting, and answered through its own callback. Deletes run directly on the calling thread.
 * Either kind of change raises the board's version and drops its cached pages once the connection
 * is released, so the two mutexes are never held together here. Page reads try the cache first,
 * while rank lookups go to the database.
 */
#include "server/sqlite/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <coroutine>
#include <semaphore>

namespace server {
namespace {

/// Enough distinct pages of one board to cover every reader; past it the board starts afresh.
constexpr std::size_t CachedPagesPerBoard = 64;

/// Resets a statement when a call leaves, whatever way it leaves.
class StatementReset {
public:
    explicit StatementReset(sqlite3_stmt* statement) : _statement(statement) {}
    // The reset ends the read that a SELECT stopped at a row still holds open, which would
    // otherwise keep the log from starting afresh. Clearing the bindings then drops the pointers
    // to the caller's strings, which are bound without a copy.
    ~StatementReset() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    StatementReset(const StatementReset&) = delete;
    StatementReset& operator=(const StatementReset&) = delete;

private:
    sqlite3_stmt* _statement;
};

/// A failure that is not the store's own, such as running out of memory, still reaches the caller
/// as a store failure, which it answers; anything else would escape the request.
std::exception_ptr AsStoreError(std::exception_ptr error) {
    // Rethrowing is the way to learn the type behind an exception_ptr. A StoreError comes back as
    // the same pointer, with its message intact.
    try {
        std::rethrow_exception(error);
    } catch (const StoreError&) {
        return error;
    } catch (const std::exception& other) {
        return std::make_exception_ptr(
            StoreError(std::string("sqlite: add failed: ") + other.what()));
    } catch (...) {
        return std::make_exception_ptr(StoreError("sqlite: add failed"));
    }
}

}  // namespace

// The order matters: the flock comes before SQLite touches the file, the schema before the
// statements that name its table, and the threads after every step that can call Fail, which does
// not stop them.
SqliteStore::SqliteStore(const std::filesystem::path& path) {
    _ownerLock = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // LOCK_NB makes a second server fail at once instead of waiting for the first to exit. The
    // lock belongs to the open descriptor, so it lasts until that is closed.
    if (_ownerLock < 0 || ::flock(_ownerLock, LOCK_EX | LOCK_NB) != 0) {
        if (_ownerLock >= 0) {
            ::close(_ownerLock);
        }
        throw StoreError("sqlite: cannot take " + path.string() + " (another server may hold it)");
    }
    // NOMUTEX turns off SQLite's own locking of the connection, so each use of _db or its
    // statements after construction must hold _connection.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &_db, flags, nullptr) != SQLITE_OK) {
        Fail("cannot open " + path.string());
    }
    // A backup reading the file may hold SQLite's locks for a moment.
    sqlite3_busy_timeout(_db, 5000);
    if (sqlite3_exec(_db, Pragmas, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(_db, Schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail("cannot set up " + path.string());
    }
    // Each pair ties an SQL text to the member that receives its statement. The address is stored
    // so that prepare can fill the member in place.
    for (const auto& [sql, statement] : {std::pair{UpsertSql, &_upsert},
                                         {TopSql, &_top},
                                         {RankSql, &_rank},
                                         {RemoveSql, &_remove},
                                         {ClearSql, &_clear},
                                         {HealthSql, &_health},
                                         {"BEGIN", &_begin},
                                         {"COMMIT", &_commit},
                                         {"ROLLBACK", &_rollback}}) {
        if (sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) !=
            SQLITE_OK) {
            Fail("cannot prepare statements");
        }
    }
    // The same pragmas: the copies sync the disk as SQLite's own would, and the connection
    // knows the log from the start.
    sqlite3* checkpoints = nullptr;
    if (sqlite3_open_v2(path.c_str(), &checkpoints, flags, nullptr) != SQLITE_OK ||
        sqlite3_exec(checkpoints, Pragmas, nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(checkpoints);
        Fail("cannot open " + path.string() + " for its checkpoints");
    }
    // From here the checkpointer owns the second connection and closes it. It also borrows
    // _connection, to hold commits back while it finishes copying a long log.
    _checkpointer = std::make_unique<WalCheckpointer>(_db, _connection, checkpoints);
    _committer = std::thread([this] { RunCommits(); });
}

// The commit thread goes first, since it still writes whatever is queued. The checkpointer follows
// while _db is open, because its hook is registered there, and the statements must be finalized
// before the connection can close.
SqliteStore::~SqliteStore() {
    {
        const std::lock_guard lock(_state);
        _stopping = true;
    }
    _queued.notify_one();
    _committer.join();
    _checkpointer.reset();
    FinalizeStatements();
    sqlite3_close(_db);
    // Only now: closing any descriptor of the file would drop SQLite's own locks on it.
    ::close(_ownerLock);
}

void SqliteStore::FinalizeStatements() {
    // Finalizing a null statement does nothing, so this also works when the constructor stopped
    // partway through preparing them.
    for (sqlite3_stmt** statement :
         {&_upsert, &_top, &_rank, &_remove, &_clear, &_health, &_begin, &_commit, &_rollback}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
}

// Cleans up for the constructor, whose throw means the destructor will not run.
void SqliteStore::Fail(const std::string& what) {
    // Built before anything is released, since the error text belongs to the connection that is
    // closed below.
    std::string message = "sqlite: " + what + ": " + (_db ? sqlite3_errmsg(_db) : "out of memory");
    FinalizeStatements();
    sqlite3_close(_db);
    _db = nullptr;
    ::close(_ownerLock);
    throw StoreError(message);
}

// Blocks the calling thread until the commit thread answers. Calling it on the commit thread
// itself, as from the commit hook, would wait forever.
AddOutcome SqliteStore::Add(const std::string& board, const std::string& name, std::int32_t score,
                            std::int64_t nowMs) {
    std::binary_semaphore committed(0);
    // Lives on this stack while the queue holds its address, so the function must not leave before
    // the callback has run.
    PendingAdd mine{board, name, score, nowMs};
    mine.Committed = [&committed] { committed.release(); };
    Queue(mine);
    committed.acquire();
    if (mine.Error) {
        std::rethrow_exception(mine.Error);
    }
    return *mine.Outcome;
}

struct SqliteStore::QueuedAdd {
    SqliteStore& Store;
    boost::asio::io_context& Loop;
    PendingAdd Add;

    bool await_ready() const noexcept { return false; }

    // Add sits in the suspended coroutine's frame, so its address stays valid until the coroutine
    // resumes. Once it is queued, the loop may resume and destroy that frame on another thread, so
    // nothing here may be touched after Queue.
    void await_suspend(std::coroutine_handle<> waiting) {
        // The guard keeps the loop running until the add is back, so a stopping server still
        // answers it.
        Add.Committed = [guard = boost::asio::make_work_guard(Loop), waiting] {
            // Posting moves the resumption to the loop, so the commit thread does not run the
            // request's code.
            boost::asio::post(guard.get_executor(), [waiting] { waiting.resume(); });
        };
        Store.Queue(Add);
    }

    AddOutcome await_resume() {
        if (Add.Error) {
            std::rethrow_exception(Add.Error);
        }
        return *Add.Outcome;
    }
};

// The strings are taken by value because a coroutine can outlive its caller's arguments. Without a
// loop it falls back to the blocking Add.
StoreTask<AddOutcome> SqliteStore::AsyncAdd(StoreLoop loop, std::string board, std::string name,
                                            std::int32_t score, std::int64_t nowMs) {
    if (loop == nullptr) {
        co_return Add(board, name, score, nowMs);
    }
    QueuedAdd queued{*this, *loop, {std::move(board), std::move(name), score, nowMs}};
    co_return co_await queued;
}

void SqliteStore::Queue(PendingAdd& add) {
    bool wake = false;
    {
        const std::lock_guard lock(_state);
        // Only the add that finds the queue empty needs to signal; later ones join a batch that is
        // already due to be picked up.
        wake = _waiting.empty();
        _waiting.push_back(&add);
    }
    // A commit thread busy writing finds the add when it looks again.
    if (wake) {
        _queued.notify_one();
    }
}

void SqliteStore::RunCommits() {
    std::vector<PendingAdd*> batch;
    for (;;) {
        {
            std::unique_lock lock(_state);
            _queued.wait(lock, [this] { return !_waiting.empty() || _stopping; });
            // Reached with an empty queue only when stopping, so adds queued before the stop are
            // still committed and answered.
            if (_waiting.empty()) {
                return;
            }
            batch.clear();
            // Takes the whole queue at once and leaves an empty one, so adds arriving during the
            // commit gather for the next batch.
            batch.swap(_waiting);
        }
        Commit(batch);
        {
            const std::lock_guard lock(_state);
            for (const PendingAdd* add : batch) {
                // Runs after the commit and before callers are told, so a caller that reads after
                // its add cannot get an older cached page. A Kept add changed no row, and a failed
                // one has no outcome, so neither touches the cache.
                if (add->Outcome == AddOutcome::Stored) {
                    ++_versions[add->Board];
                    _cache.erase(add->Board);
                }
            }
        }
        for (PendingAdd* add : batch) {
            // Moved out first: the add may be gone as soon as its caller hears.
            const auto committed = std::move(add->Committed);
            committed();
        }
    }
}

void SqliteStore::Commit(const std::vector<PendingAdd*>& batch) {
    // Held for the whole transaction: reads share this connection and would otherwise see rows
    // that may yet be rolled back.
    const std::lock_guard lock(_connection);
    try {
        if (!Step(_begin)) {
            throw StoreError(std::string("sqlite: cannot begin: ") + sqlite3_errmsg(_db));
        }
        if (_commitHook) {
            _commitHook();
        }
        for (PendingAdd* add : batch) {
            add->Outcome = Upsert(*add);
        }
        // A successful commit runs the checkpointer's hook on this thread, with _connection still
        // held, so that hook must not take this lock.
        if (!Step(_commit)) {
            throw StoreError(std::string("sqlite: cannot commit: ") + sqlite3_errmsg(_db));
        }
    } catch (...) {
        // Whatever went wrong, the batch ends here: every waiter hears of it and the next adds
        // start a commit of their own.
        Step(_rollback);
        const auto error = AsStoreError(std::current_exception());
        for (PendingAdd* add : batch) {
            // Earlier adds may already have an outcome. If the third of three fails, the first two
            // were rolled back with it and must not report Stored.
            add->Outcome.reset();
            add->Error = error;
        }
    }
}

bool SqliteStore::Step(sqlite3_stmt* statement) {
    const StatementReset reset(statement);
    return sqlite3_step(statement) == SQLITE_DONE;
}

// Must run inside the transaction opened by Commit; a failure throws, which ends the whole batch.
AddOutcome SqliteStore::Upsert(const PendingAdd& add) {
    const StatementReset reset(_upsert);
    sqlite3_bind_text(_upsert, 1, add.Board.data(), static_cast<int>(add.Board.size()),
                      SQLITE_STATIC);
    sqlite3_bind_text(_upsert, 2, add.Name.data(), static_cast<int>(add.Name.size()),
                      SQLITE_STATIC);
    sqlite3_bind_int(_upsert, 3, add.Score);
    sqlite3_bind_int64(_upsert, 4, add.NowMs);
    if (sqlite3_step(_upsert) != SQLITE_DONE) {
        throw StoreError(std::string("sqlite: add failed: ") + sqlite3_errmsg(_db));
    }
    // The conflict clause updates only for a higher score. With 50 stored, adding 50 or 40 changes
    // no row and gives Kept, while 51 gives Stored.
    return sqlite3_changes(_db) == 0 ? AddOutcome::Kept : AddOutcome::Stored;
}

std::vector<ScoreEntry> SqliteStore::Top(const std::string& board, std::int64_t start, int count) {
    const auto key = std::make_pair(start, count);
    std::uint64_t version = 0;
    {
        const std::lock_guard lock(_state);
        auto& pages = _cache[board];
        if (const auto hit = pages.find(key); hit != pages.end()) {
            return hit->second;
        }
        // Noted before the read, to tell afterwards whether a change was published in between. If
        // it was 3 here and is 4 after the query, the page is returned but not kept.
        version = _versions[board];
    }
    std::vector<ScoreEntry> entries;
    {
        const std::lock_guard lock(_connection);
        entries = Query(board, start, count);
    }
    // Kept only when no commit changed the board meanwhile; such a commit has dropped the
    // board's answers already or will find them here and drop them.
    const std::lock_guard lock(_state);
    if (_versions[board] == version) {
        auto& pages = _cache[board];
        // With 64 pages held, storing another empties the board's map first and leaves just the
        // new one.
        if (pages.size() >= CachedPagesPerBoard) {
            pages.clear();
        }
        pages[key] = entries;
    }
    return entries;
}

// Expects the caller to hold _connection and does not lock it: Around calls this with the lock
// held, and the mutex is not recursive.
std::vector<ScoreEntry> SqliteStore::Query(const std::string& board, std::int64_t start,
                                           int count) {
    const StatementReset reset(_top);
    sqlite3_bind_text(_top, 1, board.data(), static_cast<int>(board.size()), SQLITE_STATIC);
    sqlite3_bind_int64(_top, 2, start);
    sqlite3_bind_int(_top, 3, count);
    std::vector<ScoreEntry> entries;
    int status = SQLITE_ROW;
    while ((status = sqlite3_step(_top)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_top, 0));
        entries.push_back(
            ScoreEntry{std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(_top, 0))),
                       sqlite3_column_int(_top, 1), sqlite3_column_int64(_top, 2)});
    }
    // The loop also ends on an error, so a partial page is thrown away instead of being returned
    // as a short one.
    if (status != SQLITE_DONE) {
        throw StoreError(std::string("sqlite: read failed: ") + sqlite3_errmsg(_db));
    }
    return entries;
}

std::optional<RankedEntries> SqliteStore::Around(const std::string& board, const std::string& name,
                                                 int span) {
    // Every change goes through this connection, so the rank and the page agree.
    const std::lock_guard lock(_connection);
    const StatementReset reset(_rank);
    sqlite3_bind_text(_rank, 1, board.data(), static_cast<int>(board.size()), SQLITE_STATIC);
    sqlite3_bind_text(_rank, 2, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    const int status = sqlite3_step(_rank);
    // No row means the name is not on the board.
    if (status == SQLITE_DONE) {
        return std::nullopt;
    }
    if (status != SQLITE_ROW) {
        throw StoreError(std::string("sqlite: rank failed: ") + sqlite3_errmsg(_db));
    }
    const std::int64_t rank = sqlite3_column_int64(_rank, 0);
    // The page is cut at the top of the board. Rank 10 with span 3 gives first 7 and 3 + 3 + 1 = 7
    // entries; rank 2 with span 5 gives first 0 and 2 + 5 + 1 = 8.
    const std::int64_t first = std::max<std::int64_t>(0, rank - span);
    return RankedEntries{first, Query(board, first, static_cast<int>(rank - first) + span + 1)};
}

bool SqliteStore::Remove(const std::string& board, const std::string& name) {
    return Delete(_remove, board, &name) > 0;
}

std::int64_t SqliteStore::Clear(const std::string& board) {
    return Delete(_clear, board, nullptr);
}

// Runs outside an explicit transaction, so the step commits by itself. A failure throws before
// Forget, leaving version and cache as they were.
std::int64_t SqliteStore::Delete(sqlite3_stmt* statement, const std::string& board,
                                 const std::string* name) {
    std::int64_t removed = 0;
    {
        const std::lock_guard lock(_connection);
        const StatementReset reset(statement);
        sqlite3_bind_text(statement, 1, board.data(), static_cast<int>(board.size()),
                          SQLITE_STATIC);
        // The statement that clears a board has no second parameter, so a null name leaves it
        // unbound.
        if (name != nullptr) {
            sqlite3_bind_text(statement, 2, name->data(), static_cast<int>(name->size()),
                              SQLITE_STATIC);
        }
        if (sqlite3_step(statement) != SQLITE_DONE) {
            throw StoreError(std::string("sqlite: delete failed: ") + sqlite3_errmsg(_db));
        }
        // Read under the lock, before another statement on the connection replaces the count.
        removed = sqlite3_changes64(_db);
    }
    Forget(board);
    return removed;
}

void SqliteStore::Forget(const std::string& board) {
    const std::lock_guard lock(_state);
    ++_versions[board];
    _cache.erase(board);
}

std::optional<std::uint64_t> SqliteStore::Version(const std::string& board) {
    const std::lock_guard lock(_state);
    const auto found = _versions.find(board);
    // A board without a recorded change reads as 0 and is not added to the map. Counts live in
    // memory, so they start again with each new store.
    return found == _versions.end() ? 0 : found->second;
}

bool SqliteStore::Healthy() {
    // Gives up after HealthTimeout, so a connection that stays busy counts as unhealthy instead of
    // blocking the check.
    const std::unique_lock lock(_connection, HealthTimeout);
    if (!lock || _db == nullptr) {
        return false;
    }
    const StatementReset reset(_health);
    const int status = sqlite3_step(_health);
    // An empty table gives DONE without a row, which is as healthy as finding one.
    return status == SQLITE_ROW || status == SQLITE_DONE;
}

}  // namespace server
