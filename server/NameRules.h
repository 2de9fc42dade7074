#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace server {

/// What a player name may hold: it is written into bar-separated lines and web pages, and
/// shown beside other players' names, so it must not pass for another or for none.
class NameRules {
public:
    static constexpr std::size_t MaxBytes = 32;

    /// A short reason why `name` (unescaped) cannot be stored, or nothing when it can.
    static std::optional<std::string_view> Problem(std::string_view name);
};

}  // namespace server
