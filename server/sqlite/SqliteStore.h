#pragma once

#include <chrono>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "server/ScoreStore.h"
#include "server/sqlite/WalCheckpointer.h"

struct sqlite3;
struct sqlite3_stmt;

namespace server {

/// Entries in one SQLite file in WAL mode. One server owns the file (an exclusive flock beside
/// SQLite's own locks, which stay shared so a backup can read it meanwhile), writes it through
/// one connection and may keep the answers to reads until the next change to that board.
///
/// Adds go to a commit thread of its own: those that arrive while a commit is being written go
/// into the next commit together (group commit), and each caller still hears only once its own
/// add is committed.
///
/// The log is copied back into the file on a thread of its own (WalCheckpointer), not within
/// the commits.
///
/// Durability: synchronous=NORMAL. In WAL mode a commit is written to the log before the call
/// returns, so an acknowledged add survives the server being killed (kill -9); only a crash of
/// the whole machine may lose the last commits, and the file stays consistent even then.
class SqliteStore : public ScoreStore {
public:
    static constexpr const char* Pragmas = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;";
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
    /// Reads a page of the table, so a file that can no longer be read shows.
    static constexpr const char* HealthSql = "SELECT 1 FROM entries LIMIT 1";
    /// How long a health check waits for the connection that a commit or a read holds.
    static constexpr std::chrono::milliseconds HealthTimeout{500};
    static constexpr const char* TopSql =
        "SELECT name, score, reached_at FROM entries WHERE board = ?1"
        " ORDER BY score DESC, seq LIMIT ?3 OFFSET ?2";
    /// The name's rank (0 is the best): the entries with a higher score, and those with the same
    /// score reached earlier.
    static constexpr const char* RankSql =
        "SELECT (SELECT count(*) FROM entries WHERE board = ?1 AND score > e.score)"
        " + (SELECT count(*) FROM entries WHERE board = ?1 AND score = e.score AND seq < e.seq)"
        " FROM entries e WHERE e.board = ?1 AND e.name = ?2";
    static constexpr const char* RemoveSql = "DELETE FROM entries WHERE board = ?1 AND name = ?2";
    static constexpr const char* ClearSql = "DELETE FROM entries WHERE board = ?1";

    /// Opens or creates the file; throws StoreError when it cannot, or when another server
    /// holds it.
    explicit SqliteStore(const std::filesystem::path& path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    AddOutcome Add(const std::string& board, const std::string& name, std::int32_t score,
                   std::int64_t nowMs) override;
    std::vector<ScoreEntry> Top(const std::string& board, std::int64_t start, int count) override;
    std::optional<RankedEntries> Around(const std::string& board, const std::string& name,
                                        int span) override;
    bool Remove(const std::string& board, const std::string& name) override;
    std::int64_t Clear(const std::string& board) override;
    bool Healthy() override;
    /// From a loop, the add waits for its commit without holding the loop's thread, and the
    /// loops' adds share commits with everyone else's.
    StoreTask<AddOutcome> AsyncAdd(StoreLoop loop, std::string board, std::string name,
                                   std::int32_t score, std::int64_t nowMs) override;
    /// One server owns the file, so every change passes through here.
    std::optional<std::uint64_t> Version(const std::string& board) override;

    /// Runs `hook` inside every commit's transaction, before its adds, on the committing thread;
    /// what it throws fails that commit. Lets a test make a commit slow, or fail the way a full
    /// disk or a failed allocation would. Set before the store is shared.
    void SetCommitHook(std::function<void()> hook) { _commitHook = std::move(hook); }

private:
    /// One add waiting for a commit.
    struct PendingAdd {
        std::string Board;
        std::string Name;
        std::int32_t Score = 0;
        std::int64_t NowMs = 0;
        std::optional<AddOutcome> Outcome = std::nullopt;
        std::exception_ptr Error = nullptr;
        /// Called on the commit thread once Outcome or Error is set; the add may go with it.
        std::function<void()> Committed = {};
    };

    [[noreturn]] void Fail(const std::string& what);
    /// Waits on a loop for a queued add's commit.
    struct QueuedAdd;

    /// Hands `add` to the commit thread.
    void Queue(PendingAdd& add);
    /// The commit thread: commits every add waiting in one transaction, then the next ones.
    void RunCommits();
    /// Writes `batch` in one transaction; every add gets its outcome, or all get the error.
    void Commit(const std::vector<PendingAdd*>& batch);
    /// Runs a statement without rows; false when it failed.
    bool Step(sqlite3_stmt* statement);
    AddOutcome Upsert(const PendingAdd& add);
    std::vector<ScoreEntry> Query(const std::string& board, std::int64_t start, int count);
    /// Runs a delete of `board` (and `name` when given) and returns how many rows went.
    std::int64_t Delete(sqlite3_stmt* statement, const std::string& board, const std::string* name);
    /// Drops the kept answers of `board` after a change other than an add.
    void Forget(const std::string& board);
    void FinalizeStatements();

    /// Guards the connection and its statements.
    std::timed_mutex _connection;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _top = nullptr;
    sqlite3_stmt* _health = nullptr;
    sqlite3_stmt* _begin = nullptr;
    sqlite3_stmt* _commit = nullptr;
    sqlite3_stmt* _rollback = nullptr;
    sqlite3_stmt* _rank = nullptr;
    sqlite3_stmt* _remove = nullptr;
    sqlite3_stmt* _clear = nullptr;
    std::function<void()> _commitHook;
    /// Holds the flock that keeps a second server off the file.
    int _ownerLock = -1;

    /// Guards what follows.
    std::mutex _state;
    std::condition_variable _queued;
    std::vector<PendingAdd*> _waiting;
    bool _stopping = false;
    /// Per board: a count of commits that changed it, and the answers read since the last one,
    /// by (start, count).
    std::map<std::string, std::uint64_t> _versions;
    std::map<std::string, std::map<std::pair<std::int64_t, int>, std::vector<ScoreEntry>>> _cache;
    std::unique_ptr<WalCheckpointer> _checkpointer;
    /// Last, so it starts once everything it uses is ready.
    std::thread _committer;
};

}  // namespace server
