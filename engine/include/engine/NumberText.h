#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace engine {

/// Number conversions that do not depend on the locale, on every standard library the game is
/// built with: older libc++ (the web toolchain's) has no floating-point to_chars or from_chars.

/// The shortest text that reads back as exactly `value`, as std::to_chars writes it.
std::string ShortestText(float value);
/// `value` with `decimals` digits after the point.
std::string FixedText(float value, int decimals);
/// The general format with at most `digits` significant digits, as printf's %g writes it.
std::string GeneralText(float value, int digits);

/// The floating-point number that makes up all of `text` in std::from_chars's grammar (no
/// blanks, no '+', no hexadecimal), or nothing when it does not or when it is out of range.
std::optional<float> ParseWholeFloat(std::string_view text);
std::optional<double> ParseWholeDouble(std::string_view text);

/// The number of type T (integer or floating point) that makes up all of `text`, or nothing.
template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    if constexpr (std::is_same_v<T, float>) {
        return ParseWholeFloat(text);
    } else if constexpr (std::is_same_v<T, double>) {
        return ParseWholeDouble(text);
    } else {
        T value{};
        const char* end = text.data() + text.size();
        const auto [ptr, error] = std::from_chars(text.data(), end, value);
        if (error != std::errc() || ptr != end || text.empty()) {
            return std::nullopt;
        }
        return value;
    }
}

/// The forms the functions above take where the standard library lacks floating-point
/// to_chars and from_chars, built everywhere so that they are checked against it where it has them.
namespace portable {
std::string ShortestText(float value);
std::optional<double> ParseWholeDouble(std::string_view text);
std::optional<float> ParseWholeFloat(std::string_view text);
}  // namespace portable

}  // namespace engine
