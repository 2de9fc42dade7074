#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>

#include "server/LeaderboardCall.h"
#include "server/Response.h"

namespace server {

/// Answers to reads of a board, each kept with the board's version when it was read, so a read
/// of an unchanged board is a copy instead of a query and a new body. Safe from several threads.
class ReadCache {
public:
    /// Distinct reads kept at most; past it the cache starts afresh, so odd pages asked once
    /// cannot grow it.
    static constexpr std::size_t MostAnswers = 256;

    /// The answer kept for this read of `board` at `version`, if any.
    std::optional<Response> Find(const std::string& board, const LeaderboardCall& call,
                                 std::uint64_t version) const;

    void Keep(const std::string& board, const LeaderboardCall& call, std::uint64_t version,
              const Response& response);

private:
    using Key = std::tuple<std::string, CallKind, std::int64_t, int>;
    struct Kept {
        std::uint64_t Version = 0;
        Response Answer;
    };

    static Key KeyOf(const std::string& board, const LeaderboardCall& call);

    mutable std::mutex _mutex;
    std::map<Key, Kept> _answers;
};

}  // namespace server
