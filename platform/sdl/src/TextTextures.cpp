/*
 * Turns strings into textures with SDL_ttf and caches the fonts, the finished labels and the
 * shortened strings. Find and Keep both go through Made, which draws a label on its first request,
 * and Draw gets its font from Font, which opens one per line height. Requests mark their entries
 * as used, and EndFrame drops what stayed unmarked, so it has to run once per frame, after the
 * frame's requests. Once a font fails to open, `_fontMissing` stays set and Find returns nullptr
 * without trying again.
 */
#include "TextTextures.h"

#include <algorithm>
#include <fstream>

#include "SdlColor.h"
#include "engine/Utf8.h"
#include "engine/World.h"

namespace platform::sdl {

namespace {

// No label in the game comes near this; it bounds a font's memory.
constexpr int kTallestLine = 512;

int WrappedAlignment(engine::TextAlignment alignment) {
    switch (alignment) {
        case engine::TextAlignment::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case engine::TextAlignment::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case engine::TextAlignment::Center:
            break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

// The whole file in one read: a font is most of a megabyte.
std::vector<char> BytesOf(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes(error || !in ? 0 : size);
    // A short read fails as well, so a partly read font is never kept; OpenFont then goes by the
    // path.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        bytes.clear();
    }
    return bytes;
}

// Takes red from bits 16 to 23, green from 8 to 15 and blue from the lowest eight: 0x336699 gives
// 0x33, 0x66, 0x99. Alpha is full because Find applies the label's own alpha to the texture.
SDL_Color Opaque(Uint32 rgb) {
    return {static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb),
            255};
}

}  // namespace

TextTextures::TextTextures(SDL_Renderer& renderer, std::filesystem::path fontFile)
    : _renderer(renderer), _fontFile(std::move(fontFile)), _coverage(_fontFile) {
}

SDL_Texture* TextTextures::Find(const std::string& value, int lineHeight,
                                engine::TextAlignment alignment, SDL_Color color,
                                engine::World& world) {
    if (value.empty() || _fontMissing) {
        return nullptr;
    }
    Label& label = Made(KeyOf(value, lineHeight, alignment, color), world);
    label.Used = true;
    SDL_Texture* texture = label.Texture.get();
    if (texture) {
        // Set on every request, since labels that differ only in alpha share this texture; it must
        // be copied before a request with another alpha changes it.
        SDL_SetTextureAlphaMod(texture, color.a);
    }
    return texture;
}

bool TextTextures::Has(const std::string& value, int lineHeight, engine::TextAlignment alignment,
                       SDL_Color color) const {
    return _labels.contains(KeyOf(value, lineHeight, alignment, color));
}

void TextTextures::Keep(const std::string& value, int lineHeight, engine::TextAlignment alignment,
                        SDL_Color color, engine::World& world) {
    if (!value.empty() && !_fontMissing) {
        Made(KeyOf(value, lineHeight, alignment, color), world).Kept = true;
    }
}

void TextTextures::ReleaseKept() {
    for (auto& [key, label] : _labels) {
        label.Kept = false;
    }
}

TextTextures::Key TextTextures::KeyOf(const std::string& value, int lineHeight,
                                      engine::TextAlignment alignment, SDL_Color color) {
    // Heights outside the range share an entry with the nearest bound: 0 becomes 1, and 600 and
    // 700 both become 512.
    return {value, std::clamp(lineHeight, 1, kTallestLine), alignment, RgbOf(color)};
}

// A label that cannot be drawn is kept empty, so it is reported once, not every frame.
TextTextures::Label& TextTextures::Made(const Key& key, engine::World& world) {
    auto found = _labels.find(key);
    if (found == _labels.end()) {
        found = _labels.emplace(key, Label{Draw(key, world)}).first;
    }
    return found->second;
}

void TextTextures::EndFrame() {
    // Dropping comes before the marks are cleared, or every label not kept would go each frame. A
    // label last requested in frame 5 survives that frame's call and goes at the end of frame 6.
    std::erase_if(_labels,
                  [](const auto& entry) { return !entry.second.Used && !entry.second.Kept; });
    std::erase_if(_fits, [](const auto& entry) { return !entry.second.Used; });
    for (auto& [key, label] : _labels) {
        label.Used = false;
    }
    for (auto& [key, fit] : _fits) {
        fit.Used = false;
    }
}

const std::string& TextTextures::Fitted(const std::string& value, int lineHeight, int width,
                                        engine::World& world) {
    const FitKey key{value, std::clamp(lineHeight, 1, kTallestLine), width};
    auto found = _fits.find(key);
    if (found == _fits.end()) {
        TTF_Font* font = value.empty() || _fontMissing ? nullptr : Font(std::get<1>(key), world);
        found = _fits.emplace(key, Fit{font ? Cut(value, *font, width) : value}).first;
    }
    // The returned reference points into the map, so it lasts until an EndFrame drops the entry,
    // at the earliest the one after a whole frame without a request.
    found->second.Used = true;
    return found->second.Value;
}

// Characters come off the end until the rest and the ellipsis fit.
std::string TextTextures::Cut(const std::string& value, TTF_Font& font, int width) const {
    const auto widthOf = [&](const std::string& text) {
        int w = 0;
        int h = 0;
        // Measures the text with its replacements, as Draw renders it, because a replacement may
        // be wider or narrower than the character it stands for.
        TTF_SizeUTF8(&font, _coverage.Replaced(text).c_str(), &w, &h);
        return w;
    };
    if (widthOf(value) <= width) {
        return value;
    }
    static constexpr const char* kEllipsis = "\u2026";
    std::string kept = engine::Utf8::Valid(value);
    // Ends with an empty string at the latest, so the result is never shorter than the ellipsis.
    while (!kept.empty() && widthOf(kept + kEllipsis) > width) {
        kept.resize(engine::Utf8::WithoutLast(kept));
    }
    return kept + kEllipsis;
}

// A font's point size is not its line height; the first opening measures the ratio and the
// font is set to the size that gives the asked height.
TTF_Font* TextTextures::Font(int lineHeight, engine::World& world) {
    if (const auto found = _fonts.find(lineHeight); found != _fonts.end()) {
        return found->second.get();
    }
    SdlHandle<TTF_Font> font(OpenFont(lineHeight));
    if (!font) {
        _fontMissing = true;
        world.Log("No font " + _fontFile.string() + " (" + TTF_GetError() + "); text is not drawn");
        return nullptr;
    }
    const int measured = std::max(TTF_FontHeight(font.get()), 1);
    // Opened at 30 points for a 30-pixel line and measured at 36, the font is set to 30 * 30 / 36
    // = 25 points. The lower bounds of 1 avoid a division by zero and a size of zero.
    TTF_SetFontSize(font.get(), std::max(1, lineHeight * lineHeight / measured));
    return _fonts.emplace(lineHeight, std::move(font)).first->second.get();
}

// From the bytes read once; without them from the file, which says why it cannot be opened.
TTF_Font* TextTextures::OpenFont(int pointSize) {
    if (_fontBytes.empty()) {
        _fontBytes = BytesOf(_fontFile);
    }
    if (_fontBytes.empty()) {
        return TTF_OpenFont(_fontFile.string().c_str(), pointSize);
    }
    // The stream reads from `_fontBytes` without copying, so the bytes must stay unchanged while
    // any font is open; being declared before `_fonts`, they are also destroyed after it. The 1
    // lets the font close the stream.
    return TTF_OpenFontRW(
        SDL_RWFromConstMem(_fontBytes.data(), static_cast<int>(_fontBytes.size())), 1, pointSize);
}

SdlHandle<SDL_Texture> TextTextures::Draw(const Key& key, engine::World& world) {
    const auto& [value, lineHeight, alignment, rgb] = key;
    TTF_Font* font = Font(lineHeight, world);
    if (!font) {
        return nullptr;
    }
    // The alignment is a setting of the font, which labels of the same height share, so it is set
    // again before each drawing.
    TTF_SetFontWrappedAlign(font, WrappedAlignment(alignment));
    // A wrap length of 0 breaks lines at newlines only.
    const SdlHandle<SDL_Surface> surface(
        TTF_RenderUTF8_Blended_Wrapped(font, _coverage.Replaced(value).c_str(), Opaque(rgb), 0));
    if (!surface) {
        world.Log("Cannot draw the text \"" + value + "\": " + TTF_GetError());
        return nullptr;
    }
    SdlHandle<SDL_Texture> texture(SDL_CreateTextureFromSurface(&_renderer, surface.get()));
    if (texture) {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    }
    return texture;
}

}  // namespace platform::sdl
