#include "server/NameRules.h"

#include <cstdint>

namespace server {
namespace {

/// The code point starting at `text[i]` and its length in bytes, or a length of 0 when the
/// bytes there are not well-formed UTF-8 (overlong forms, surrogates and values past U+10FFFF
/// included).
std::pair<std::uint32_t, std::size_t> DecodeUtf8(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    std::uint32_t point = 0;
    std::uint32_t minimum = 0;
    if (lead < 0x80) {
        return {lead, 1};
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, point = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, point = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, point = lead & 0x07, minimum = 0x10000;
    } else {
        return {0, 0};
    }
    if (i + length > text.size()) {
        return {0, 0};
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return {0, 0};
        }
        point = (point << 6) | (byte(i + k) & 0x3F);
    }
    if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        return {0, 0};
    }
    return {point, length};
}

bool IsControl(std::uint32_t point) {
    return point < 0x20 || (point >= 0x7F && point <= 0x9F);
}

}  // namespace

std::optional<std::string_view> NameRules::Problem(std::string_view name) {
    if (name.empty()) {
        return "name is empty";
    }
    if (name.size() > MaxBytes) {
        return "name is over 32 bytes";
    }
    for (std::size_t i = 0; i < name.size();) {
        const auto [point, length] = DecodeUtf8(name, i);
        if (length == 0) {
            return "name is not UTF-8";
        }
        if (point == '|') {
            return "name has a vertical bar";
        }
        if (IsControl(point)) {
            return "name has a control character";
        }
        i += length;
    }
    return std::nullopt;
}

}  // namespace server
