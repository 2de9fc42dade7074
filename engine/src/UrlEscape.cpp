/*
 * Escapes text for a URL byte by byte, turning a space into '+' and reserved, control or non-ASCII
 * bytes into percent codes.
 */
#include "engine/UrlEscape.h"

namespace engine {

namespace {

constexpr std::string_view kReserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
constexpr std::string_view kHexDigits = "0123456789abcdef";

bool NeedsPercent(unsigned char byte) {
    return byte < 0x20 || byte > 0x7E || kReserved.find(static_cast<char>(byte)) != kReserved.npos;
}

}  // namespace

std::string EscapeUrl(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char character : text) {
        // Unsigned, because a negative char would break the range tests and the digit index.
        const auto byte = static_cast<unsigned char>(character);
        if (byte == ' ') {
            escaped += '+';
        } else if (NeedsPercent(byte)) {
            escaped += '%';
            // High half first: '&' is 0x26 and becomes "%26".
            escaped += kHexDigits[byte >> 4];
            escaped += kHexDigits[byte & 0x0F];
        } else {
            escaped += character;
        }
    }
    return escaped;
}

}  // namespace engine
