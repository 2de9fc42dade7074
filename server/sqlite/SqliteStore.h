#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "server/ScoreStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace server {

/// Entries in one SQLite file in WAL mode. The file is held exclusively, so one server owns it
/// and may keep the answers to reads until the next add to that board.
///
/// Durability: synchronous=NORMAL. In WAL mode a commit is written to the log before the call
/// returns, so an acknowledged add survives the server being killed (kill -9); only a crash of
/// the whole machine may lose the last commits, and the file stays consistent even then.
class SqliteStore : public ScoreStore {
public:
    static constexpr const char* Pragmas =
        "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;";
    static constexpr const char* Schema =
        "CREATE TABLE IF NOT EXISTS entries("
        " board TEXT NOT NULL, name TEXT NOT NULL, score INTEGER NOT NULL,"
        " seq INTEGER NOT NULL, reached_at INTEGER NOT NULL, PRIMARY KEY(board, name));"
        "CREATE INDEX IF NOT EXISTS entries_rank ON entries(board, score DESC, seq);"
        "CREATE INDEX IF NOT EXISTS entries_seq ON entries(seq);";
    /// The keep-best upsert: a new name, or a strictly higher score, takes the next sequence
    /// number, which orders ties by who reached the score first.
    static constexpr const char* UpsertSql =
        "INSERT INTO entries(board, name, score, seq, reached_at)"
        " VALUES(?1, ?2, ?3, (SELECT ifnull(max(seq), 0) + 1 FROM entries), ?4)"
        " ON CONFLICT(board, name) DO UPDATE SET"
        " score = excluded.score, seq = excluded.seq, reached_at = excluded.reached_at"
        " WHERE excluded.score > entries.score";
    static constexpr const char* TopSql =
        "SELECT name, score, reached_at FROM entries WHERE board = ?1"
        " ORDER BY score DESC, seq LIMIT ?3 OFFSET ?2";

    /// Opens or creates the file; throws StoreError when it cannot, or when another server
    /// holds it.
    explicit SqliteStore(const std::filesystem::path& path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    AddOutcome Add(const std::string& board, const std::string& name, std::int32_t score,
                   std::int64_t nowMs) override;
    std::vector<ScoreEntry> Top(const std::string& board, std::int64_t start, int count) override;
    bool Healthy() override;

private:
    [[noreturn]] void Fail(const std::string& what);
    std::vector<ScoreEntry> Query(const std::string& board, std::int64_t start, int count);

    std::mutex _mutex;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _top = nullptr;
    /// Answers per board and (start, count), dropped by the board's next stored add.
    std::map<std::string, std::map<std::pair<std::int64_t, int>, std::vector<ScoreEntry>>> _cache;
};

}  // namespace server
