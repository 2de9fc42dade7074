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
            SQLITE_OK) {
        Fail("cannot prepare statements");
    }
}

SqliteStore::~SqliteStore() {
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_top);
    sqlite3_close(_db);
}

void SqliteStore::Fail(const std::string& what) {
    std::string message = "sqlite: " + what + ": " + (_db ? sqlite3_errmsg(_db) : "out of memory");
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_top);
    sqlite3_close(_db);
    _db = nullptr;
    _upsert = _top = nullptr;
    throw StoreError(message);
}

AddOutcome SqliteStore::Add(const std::string& board, const std::string& name, std::int32_t score,
                            std::int64_t nowMs) {
    const std::lock_guard lock(_mutex);
    const StatementReset reset(_upsert);
    sqlite3_bind_text(_upsert, 1, board.data(), static_cast<int>(board.size()), SQLITE_STATIC);
    sqlite3_bind_text(_upsert, 2, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    sqlite3_bind_int(_upsert, 3, score);
    sqlite3_bind_int64(_upsert, 4, nowMs);
    if (sqlite3_step(_upsert) != SQLITE_DONE) {
        throw StoreError(std::string("sqlite: add failed: ") + sqlite3_errmsg(_db));
    }
    if (sqlite3_changes(_db) == 0) {
        return AddOutcome::Kept;
    }
    _cache.erase(board);
    return AddOutcome::Stored;
}

std::vector<ScoreEntry> SqliteStore::Top(const std::string& board, std::int64_t start, int count) {
    const std::lock_guard lock(_mutex);
    auto& pages = _cache[board];
    const auto key = std::make_pair(start, count);
    if (const auto hit = pages.find(key); hit != pages.end()) {
        return hit->second;
    }
    if (pages.size() >= CachedPagesPerBoard) {
        pages.clear();
    }
    return pages[key] = Query(board, start, count);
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
    const std::lock_guard lock(_mutex);
    return _db != nullptr;
}

}  // namespace server
