/*
 * Filters and measures UTF-8 by code point. Valid decodes strictly through CodePointAt, while
 * Length, Prefix and WithoutLast merely tell continuation bytes from the rest, so their counts are
 * exact only for well-formed text.
 */
#include "engine/Utf8.h"

namespace engine {

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of the well-formed code point starting at `at`, or 0 when the bytes there are not one.
std::size_t CodePointAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        return 1;
    }
    // 0xC0 and 0xC1 are left out, as they could only start overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its bytes are read.
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(byte(i))) {
            return 0;
        }
        // Six bits per byte: E2 82 AC goes 0x2, 0x82, 0x20AC.
        value = (value << 6) | (byte(i) & 0x3F);
    }
    const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    return overlong || surrogate || value > 0x10FFFF ? 0 : length;
}

}  // namespace

std::string Utf8::Valid(std::string_view text) {
    std::string valid;
    valid.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = CodePointAt(text, at);
        if (length == 0) {
            // Skips one byte only, so C3 41 loses the stray lead but keeps the "A".
            ++at;
            continue;
        }
        valid.append(text.substr(at, length));
        at += length;
    }
    return valid;
}

std::size_t Utf8::Length(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        count += IsContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
    }
    return count;
}

std::string_view Utf8::Prefix(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t seen = 0; at < text.size(); ++at) {
        // Stops at the start of the code point after the last wanted one: two of "aéb" are three
        // bytes.
        if (!IsContinuation(static_cast<unsigned char>(text[at])) && seen++ == count) {
            break;
        }
    }
    return text.substr(0, at);
}

std::size_t Utf8::WithoutLast(std::string_view text) {
    std::size_t at = text.size();
    while (at > 0 && IsContinuation(static_cast<unsigned char>(text[at - 1]))) {
        --at;
    }
    // Steps over the lead byte too, giving the length that remains: "aé" leaves 1, empty text 0.
    return at > 0 ? at - 1 : 0;
}

}  // namespace engine
