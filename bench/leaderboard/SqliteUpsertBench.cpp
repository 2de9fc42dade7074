#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <random>
#include <string>

#include "server/sqlite/SqliteStore.h"

namespace {

// The leaderboard server's keep-best upsert with nothing around it: one connection, the same
// pragmas, schema and statement, one commit per add. The HTTP add benchmark is set against it,
// so both count adds per second of wall-clock time. The service bench runs it in slices between
// the server's and names a file in SNEAKY_BENCH_SQLITE_FILE, so that the loop's board grows
// across slices as the server's does; otherwise each run starts afresh in a temporary directory.
void SqliteKeepBestUpsert(benchmark::State& state) {
    const char* kept = ::getenv("SNEAKY_BENCH_SQLITE_FILE");
    std::string directory;
    if (kept == nullptr) {
        directory = (std::filesystem::temp_directory_path() / "sneaky-bench-XXXXXX").string();
        if (::mkdtemp(directory.data()) == nullptr) {
            state.SkipWithError("cannot create a temporary directory");
            return;
        }
    }
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_open(kept != nullptr ? kept : (directory + "/bare.sqlite3").c_str(), &db);
    sqlite3_exec(db, server::SqliteStore::Pragmas, nullptr, nullptr, nullptr);
    sqlite3_exec(db, server::SqliteStore::Schema, nullptr, nullptr, nullptr);
    sqlite3_prepare_v3(db, server::SqliteStore::UpsertSql, -1, SQLITE_PREPARE_PERSISTENT, &upsert,
                       nullptr);
    const std::string board = "0123456789abcdef01234567";
    // A seed of its own each time: a slice replaying the last one's adds would store none.
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> names(0, 99999);
    std::uniform_int_distribution<int> scores(0, 1000000);
    long long now = 1766000000000;
    for (auto _ : state) {
        const std::string name = "player" + std::to_string(names(random));
        sqlite3_bind_text(upsert, 1, board.data(), static_cast<int>(board.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 3, scores(random));
        sqlite3_bind_int64(upsert, 4, ++now);
        if (sqlite3_step(upsert) != SQLITE_DONE) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        sqlite3_reset(upsert);
    }
    state.SetItemsProcessed(state.iterations());
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    if (kept == nullptr) {
        std::filesystem::remove_all(directory);
    }
}
// No minimum time of its own: the service bench sets each slice's with --benchmark_min_time.
BENCHMARK(SqliteKeepBestUpsert)->UseRealTime();

}  // namespace
