#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace server {

enum class CallKind { Health, Add, Pipe, Json, Page, Rank, Around, Delete, Clear };

/// A request-target read as one of the service's calls. Argument problems are kept aside in
/// BadArgument so that the code is checked first: a caller without a valid code learns nothing
/// about the rest of the request.
struct LeaderboardCall {
    CallKind Kind = CallKind::Health;
    /// The access code as sent (empty for Health).
    std::string Code;
    /// Add, Rank, Around, Delete: the unescaped name. Add: the score.
    std::string Name;
    std::int32_t Score = 0;
    /// Pipe and Json: the first rank and how many entries. Around: how many on each side.
    std::int64_t Start = 0;
    int Count = 10;
    /// Clear: the unescaped value of the query's "confirm".
    std::string Confirm;
    std::optional<std::string> BadArgument;
};

}  // namespace server
