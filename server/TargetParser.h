#pragma once

#include <optional>
#include <string_view>

#include "server/LeaderboardCall.h"

namespace server {

/// Reads a request-target into a call of the service.
class TargetParser {
public:
    /// The most entries one pipe or json call returns.
    static constexpr int MaxCount = 100;
    /// The most entries an around call shows on each side of the name.
    static constexpr int MaxSpan = 10;

    /// The call `target` names, or nothing when it names none (404). A query string is ignored,
    /// except for the confirmation of a clear.
    static std::optional<LeaderboardCall> Parse(std::string_view target);
};

}  // namespace server
