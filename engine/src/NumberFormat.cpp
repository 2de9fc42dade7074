#include "engine/NumberFormat.h"

#include <charconv>

namespace engine {

std::string FormatNumber(std::int64_t value) {
    return std::to_string(value);
}

std::string FormatNumber(float value) {
    constexpr int kSignificantDigits = 7;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::general, kSignificantDigits);
    return std::string(buffer, result.ptr);
}

}  // namespace engine
