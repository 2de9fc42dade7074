/*
 * Decodes percent escapes in one pass over the text, with one shared loop whose flag decides
 * whether a plus sign turns into a blank. A malformed escape discards the whole result.
 */
#include "server/UrlText.h"

namespace server {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::optional<std::string> Decode(std::string_view text, bool plusIsBlank) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+' && plusIsBlank) {
            out += ' ';
        } else if (c != '%') {
            out += c;
        } else {
            // Both digits must lie inside the text: "%4" fails here as 0 + 2 >= 2, while "%41"
            // passes.
            if (i + 2 >= text.size()) {
                return std::nullopt;
            }
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            // For "%41" this is 4 * 16 + 1 = 65, "A". Output is not decoded again, so "%2541"
            // gives "%41".
            out += static_cast<char>(high * 16 + low);
            i += 2;
        }
    }
    return out;
}

}  // namespace

std::optional<std::string> UrlText::Unescape(std::string_view text) {
    return Decode(text, true);
}

std::optional<std::string> UrlText::UnescapePath(std::string_view text) {
    return Decode(text, false);
}

}  // namespace server
