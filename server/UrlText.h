#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

/// The escaping that URL paths and forms use.
class UrlText {
public:
    /// "+" becomes a blank and "%xx" the byte xx (either case); nothing when a "%" is not
    /// followed by two hexadecimal digits.
    static std::optional<std::string> Unescape(std::string_view text);

    /// The same for a path, where "+" is itself.
    static std::optional<std::string> UnescapePath(std::string_view text);
};

}  // namespace server
