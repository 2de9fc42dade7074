#include "server/sqlite/SqliteStore.h"

#include <sqlite3.h>

namespace server {
namespace {

/// Enough distinct pages of one board to cover every reader; past it the board starts afresh.
constexpr std::size_t CachedPagesPerBoard = 64;

/// Resets a statement when a call leaves, whatever way it leaves.
class StatementReset {
public:
    explicit StatementReset(sqlite3_stmt* statement) : _statement(statement) {}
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

SqliteStore::SqliteStore(const std::filesystem::path& path) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &_db, flags, nullptr) != SQLITE_OK) {
        Fail("cannot open " + path.string());
    }
    // Taking the write lock now makes a second server on the same file fail at start-up.
    if (sqlite3_exec(_db, Pragmas, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail("cannot take " + path.string() + " (another server may hold it)");
    }
    if (sqlite3_exec(_db, Schema, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail("cannot set up " + path.string());
    }
    if (sqlite3_prepare_v3(_db, UpsertSql, -1, SQLITE_PREPARE_PERSISTENT, &_upsert, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v3(_db, TopSql, -1, SQLITE_PREPARE_PERSISTENT, &_top, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v3(_db, HealthSql, -1, SQLITE_PREPARE_PERSISTENT, &_health, nullptr) !=
            SQLITE_OK) {
        Fail("cannot prepare statements");
    }
}

SqliteStore::~SqliteStore() {
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_top);
    sqlite3_finalize(_health);
    sqlite3_close(_db);
}

void SqliteStore::Fail(const std::string& what) {
    std::string message = "sqlite: " + what + ": " + (_db ? sqlite3_errmsg(_db) : "out of memory");
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_top);
    sqlite3_finalize(_health);
    sqlite3_close(_db);
    _db = nullptr;
    _upsert = _top = _health = nullptr;
    throw StoreError(message);
}

AddOutcome SqliteStore::Add(const std::string& board, const std::string& name, std::int32_t score,
                            std::int64_t nowMs) {
    PendingAdd mine{board, name, score, nowMs, std::nullopt, nullptr};
    std::unique_lock lock(_state);
    _waiting.push_back(&mine);
    while (!mine.Done) {
        if (_committing) {
            _committed.wait(lock);
            continue;
        }
        _committing = true;
        std::vector<PendingAdd*> batch;
        batch.swap(_waiting);
        lock.unlock();
        Commit(batch);
        lock.lock();
        _committing = false;
        for (PendingAdd* add : batch) {
            if (add->Outcome == AddOutcome::Stored) {
                ++_versions[add->Board];
                _cache.erase(add->Board);
            }
            add->Done = true;
        }
        _committed.notify_all();
    }
    if (mine.Error) {
        std::rethrow_exception(mine.Error);
    }
    return *mine.Outcome;
}

void SqliteStore::Commit(const std::vector<PendingAdd*>& batch) {
    const std::lock_guard lock(_connection);
    try {
        if (sqlite3_exec(_db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
            throw StoreError(std::string("sqlite: cannot begin: ") + sqlite3_errmsg(_db));
        }
        std::vector<AddOutcome> outcomes;
        for (const PendingAdd* add : batch) {
            outcomes.push_back(Upsert(*add));
        }
        if (sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            throw StoreError(std::string("sqlite: cannot commit: ") + sqlite3_errmsg(_db));
        }
        for (std::size_t i = 0; i < batch.size(); ++i) {
            batch[i]->Outcome = outcomes[i];
        }
    } catch (...) {
        // Whatever went wrong, the batch ends here: every waiter hears of it and the next adds
        // start a commit of their own.
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        const auto error = AsStoreError(std::current_exception());
        for (PendingAdd* add : batch) {
            add->Error = error;
        }
    }
}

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
        if (pages.size() >= CachedPagesPerBoard) {
            pages.clear();
        }
        pages[key] = entries;
    }
    return entries;
}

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
    if (status != SQLITE_DONE) {
        throw StoreError(std::string("sqlite: read failed: ") + sqlite3_errmsg(_db));
    }
    return entries;
}

bool SqliteStore::Healthy() {
    const std::unique_lock lock(_connection, HealthTimeout);
    if (!lock || _db == nullptr) {
        return false;
    }
    const StatementReset reset(_health);
    const int status = sqlite3_step(_health);
    return status == SQLITE_ROW || status == SQLITE_DONE;
}

}  // namespace server
