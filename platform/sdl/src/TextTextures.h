#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/TextAlignment.h"
#include "platform/sdl/FontCoverage.h"
#include "platform/sdl/SdlDeleter.h"

namespace engine {
class World;
}

namespace platform::sdl {

/// Labels drawn in their colour with the shipped font, a character it lacks shown as a visible
/// replacement rather than an empty box: one font per line height and one texture
/// per label, line height and colour, kept while the label shows and released after a frame
/// without it, as counters change every frame and a resized window changes every height. A
/// label made in its own colour is copied without tinting, which SDL's software renderer does
/// several times faster.
class TextTextures {
public:
    TextTextures(SDL_Renderer& renderer, std::filesystem::path fontFile);

    /// `value` in `color` (its alpha is the texture's alpha modulation) with lines `lineHeight`
    /// output pixels high, aligned among themselves; nullptr for an empty value or without the
    /// font (logged once).
    SDL_Texture* Find(const std::string& value, int lineHeight, engine::TextAlignment alignment,
                      SDL_Color color, engine::World& world);
    /// `value` cut at a character and ended with an ellipsis so that its lines `lineHeight`
    /// pixels high are at most `width` pixels wide; `value` itself when it fits or without the
    /// font.
    const std::string& Fitted(const std::string& value, int lineHeight, int width,
                              engine::World& world);
    /// Releases the labels and fits not asked for since the last call, but for those kept.
    void EndFrame();
    /// Whether the label Find would give is made already.
    bool Has(const std::string& value, int lineHeight, engine::TextAlignment alignment,
             SDL_Color color) const;
    /// Makes the label Find would give, if it is not made yet, and keeps it until ReleaseKept,
    /// drawn or not: a label about to show costs its first frame nothing.
    void Keep(const std::string& value, int lineHeight, engine::TextAlignment alignment,
              SDL_Color color, engine::World& world);
    /// Lets the kept labels go, at the first EndFrame that finds them not drawn.
    void ReleaseKept();

private:
    using Key = std::tuple<std::string, int, engine::TextAlignment, Uint32>;
    struct Label {
        SdlHandle<SDL_Texture> Texture;
        bool Used = true;
        bool Kept = false;
    };

    using FitKey = std::tuple<std::string, int, int>;
    struct Fit {
        std::string Value;
        bool Used = true;
    };

    static Key KeyOf(const std::string& value, int lineHeight, engine::TextAlignment alignment,
                     SDL_Color color);
    Label& Made(const Key& key, engine::World& world);
    TTF_Font* Font(int lineHeight, engine::World& world);
    TTF_Font* OpenFont(int pointSize);
    SdlHandle<SDL_Texture> Draw(const Key& key, engine::World& world);
    std::string Cut(const std::string& value, TTF_Font& font, int width) const;

    SDL_Renderer& _renderer;
    std::filesystem::path _fontFile;
    // The font file, read once: every line height opens it anew, and FreeType reads a file in
    // small pieces.
    std::vector<char> _fontBytes;
    std::map<int, SdlHandle<TTF_Font>> _fonts;
    std::map<Key, Label> _labels;
    std::map<FitKey, Fit> _fits;
    FontCoverage _coverage;
    bool _fontMissing = false;
};

}  // namespace platform::sdl
