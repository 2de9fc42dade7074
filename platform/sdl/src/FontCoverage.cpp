#include "platform/sdl/FontCoverage.h"

#include "engine/Utf8.h"

namespace platform::sdl {

namespace {

// Any size serves: coverage does not depend on it.
constexpr int kProbeSize = 16;
constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

// Bytes of the code point that starts with `lead` in well-formed UTF-8.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead < 0xE0) {
        return 2;
    }
    return lead < 0xF0 ? 3 : 4;
}

// The code point of one well-formed sequence.
char32_t Decoded(std::string_view sequence) {
    constexpr unsigned char kLeadMasks[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t codePoint = static_cast<unsigned char>(sequence[0]) & kLeadMasks[sequence.size()];
    for (std::size_t i = 1; i < sequence.size(); ++i) {
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
    }
    return codePoint;
}

}  // namespace

FontCoverage::FontCoverage(const std::filesystem::path& fontFile)
    : _font(TTF_OpenFont(fontFile.string().c_str(), kProbeSize)) {
    if (Provides(kReplacementCharacter)) {
        _replacement = kReplacementUtf8;
    }
}

std::string FontCoverage::Drawable(std::string_view text) const {
    return Mapped(text, "");
}

std::string FontCoverage::Replaced(std::string_view text) const {
    return Mapped(text, _replacement);
}

std::string FontCoverage::Mapped(std::string_view text, std::string_view replacement) const {
    const std::string valid = engine::Utf8::Valid(text);
    if (!_font) {
        return valid;
    }
    std::string mapped;
    for (std::size_t at = 0; at < valid.size();) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(valid[at]));
        const std::string_view sequence(valid.data() + at, length);
        const char32_t codePoint = Decoded(sequence);
        // Line breaks and tabs lay text out; the font need not draw them.
        if (codePoint < 0x20 || Provides(codePoint)) {
            mapped += sequence;
        } else {
            mapped += replacement;
        }
        at += length;
    }
    return mapped;
}

bool FontCoverage::Provides(char32_t codePoint) const {
    return _font && TTF_GlyphIsProvided32(_font.get(), static_cast<Uint32>(codePoint)) != 0;
}

}  // namespace platform::sdl
