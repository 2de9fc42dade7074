#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/sdl/SdlDeleter.h"

namespace platform::sdl {

/// Which characters the game's font can draw, so no text shows an empty box where a character
/// it lacks (an emoji) would be: a field refuses such characters and a label shows a visible
/// replacement. Without the font nothing is refused or replaced. Needs SDL_ttf started.
class FontCoverage {
public:
    explicit FontCoverage(const std::filesystem::path& fontFile);

    /// `text` (UTF-8) without the characters the font cannot draw; malformed bytes go too.
    std::string Drawable(std::string_view text) const;
    /// `text` (UTF-8) with each character the font cannot draw shown as the replacement
    /// character (or "?" in a font without it); malformed bytes go.
    std::string Replaced(std::string_view text) const;

private:
    std::string Mapped(std::string_view text, std::string_view replacement) const;
    bool Provides(char32_t codePoint) const;

    SdlHandle<TTF_Font> _font;
    std::string _replacement = "?";
};

}  // namespace platform::sdl
