#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/StoreTask.h"

namespace boost::asio {
class io_context;
}

namespace server {

/// The event loop a store call runs on, whose thread it must not block; none for a caller that
/// may wait.
using StoreLoop = boost::asio::io_context*;

/// One name's best on a board.
struct ScoreEntry {
    std::string Name;
    std::int32_t Score = 0;
    /// When this score was first reached, in milliseconds since the Unix epoch (UTC).
    std::int64_t ReachedAtMs = 0;

    bool operator==(const ScoreEntry&) const = default;
};

/// Consecutive entries of a board and the rank of the first (0 is the best).
struct RankedEntries {
    std::int64_t FirstRank = 0;
    std::vector<ScoreEntry> Entries;
};

/// What an add did to the name's entry.
enum class AddOutcome { Stored, Kept };

/// The store could not be reached or refused the operation; nothing is known to be stored.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Where the boards' entries live. Boards are keyed by their public code. Implementations are
/// safe to call from several threads at once.
class ScoreStore {
public:
    virtual ~ScoreStore() = default;

    /// Keeps the better of `score` and the name's best on `board`; an equal or lower score
    /// keeps the entry as it was, so ties rank by who reached the score first. Durable once it
    /// returns. Throws StoreError.
    virtual AddOutcome Add(const std::string& board, const std::string& name, std::int32_t score,
                           std::int64_t nowMs) = 0;

    /// Up to `count` entries from rank `start` (0 is the best), best first. Throws StoreError.
    virtual std::vector<ScoreEntry> Top(const std::string& board, std::int64_t start,
                                        int count) = 0;

    /// The name's entry with up to `span` entries on each side of it, read at one moment; nothing
    /// when the board has no such name. Throws StoreError.
    virtual std::optional<RankedEntries> Around(const std::string& board, const std::string& name,
                                                int span) = 0;

    /// Removes the name's entry; false when there was none. Durable once it returns. Throws
    /// StoreError.
    virtual bool Remove(const std::string& board, const std::string& name) = 0;

    /// Removes every entry of the board and returns how many there were. Durable once it
    /// returns. Throws StoreError.
    virtual std::int64_t Clear(const std::string& board) = 0;

    /// Whether the store answers now.
    virtual bool Healthy() = 0;

    /// A number that changes whenever the board's entries change, so an answer read at one
    /// version holds until it moves on. Nothing when changes can come from elsewhere (another
    /// server on the same store), where every read has to ask.
    virtual std::optional<std::uint64_t> Version(const std::string& board) {
        static_cast<void>(board);
        return std::nullopt;
    }

    /// The same calls for a caller on `loop`: a store that can wait for its answers without
    /// blocking the loop's thread finishes them there later; by default they block.
    virtual StoreTask<AddOutcome> AsyncAdd(StoreLoop loop, std::string board, std::string name,
                                           std::int32_t score, std::int64_t nowMs);
    virtual StoreTask<std::vector<ScoreEntry>> AsyncTop(StoreLoop loop, std::string board,
                                                        std::int64_t start, int count);
    virtual StoreTask<std::optional<RankedEntries>> AsyncAround(StoreLoop loop, std::string board,
                                                                std::string name, int span);
    virtual StoreTask<bool> AsyncRemove(StoreLoop loop, std::string board, std::string name);
    virtual StoreTask<std::int64_t> AsyncClear(StoreLoop loop, std::string board);
    virtual StoreTask<bool> AsyncHealthy(StoreLoop loop);
};

}  // namespace server
