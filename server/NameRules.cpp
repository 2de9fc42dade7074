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

/// Marks that reorder the text around them, so a name could show as another's.
bool IsBidiControl(std::uint32_t point) {
    return point == 0x061C || point == 0x200E || point == 0x200F ||
           (point >= 0x202A && point <= 0x202E) || (point >= 0x2066 && point <= 0x2069);
}

/// Characters that show as nothing but space: Unicode's blanks, the zero-width and invisible
/// formatting characters, the variation selectors, and the fillers that render blank.
bool IsBlankOrInvisible(std::uint32_t point) {
    static constexpr std::pair<std::uint32_t, std::uint32_t> ranges[] = {
        {0x0020, 0x0020}, {0x00A0, 0x00A0}, {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x115F, 0x1160},
        {0x1680, 0x1680}, {0x180E, 0x180E}, {0x2000, 0x200D}, {0x2028, 0x2029}, {0x202F, 0x202F},
        {0x205F, 0x2064}, {0x2800, 0x2800}, {0x3000, 0x3000}, {0x3164, 0x3164}, {0xFE00, 0xFE0F},
        {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0}};
    for (const auto& [low, high] : ranges) {
        if (point >= low && point <= high) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<std::string_view> NameRules::Problem(std::string_view name) {
    if (name.empty()) {
        return "name is empty";
    }
    if (name.size() > MaxBytes) {
        return "name is over 32 bytes";
    }
    bool blank = true;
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
        if (IsBidiControl(point)) {
            return "name has a bidirectional control";
        }
        blank = blank && IsBlankOrInvisible(point);
        i += length;
    }
    if (blank) {
        return "name is blank";
    }
    return std::nullopt;
}

}  // namespace server
