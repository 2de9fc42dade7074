/*
 * Offers the asynchronous store calls by running the plain ones inside coroutines. The loop is
 * ignored, so the work is done on whichever thread runs the coroutine, and that thread is busy
 * until it ends.
 */
#include "server/ScoreStore.h"

namespace server {

// Strings are taken by value so that they live in the coroutine's frame, not with the caller.
StoreTask<AddOutcome> ScoreStore::AsyncAdd(StoreLoop, std::string board, std::string name,
                                           std::int32_t score, std::int64_t nowMs) {
    co_return Add(board, name, score, nowMs);
}

StoreTask<std::vector<ScoreEntry>> ScoreStore::AsyncTop(StoreLoop, std::string board,
                                                        std::int64_t start, int count) {
    co_return Top(board, start, count);
}

StoreTask<std::optional<RankedEntries>> ScoreStore::AsyncAround(StoreLoop, std::string board,
                                                                std::string name, int span) {
    co_return Around(board, name, span);
}

StoreTask<bool> ScoreStore::AsyncRemove(StoreLoop, std::string board, std::string name) {
    co_return Remove(board, name);
}

StoreTask<std::int64_t> ScoreStore::AsyncClear(StoreLoop, std::string board) {
    co_return Clear(board);
}

StoreTask<bool> ScoreStore::AsyncHealthy(StoreLoop) {
    co_return Healthy();
}

}  // namespace server
