/*
 * Keeps two lists of looks. Last frame's tells how long a run of widgets has stayed the same; the
 * picture's tells whether it can be reused. Remake and Extend record the new list before the
 * caller draws, so a failed drawing must be followed by Forget.
 */
#include "CanvasLayer.h"

#include <algorithm>

#include "OutputFormat.h"

namespace platform::sdl {

namespace {

// How many of the first looks of `a` and `b` are equal.
std::size_t CommonStart(const std::vector<CanvasLayer::Look>& a,
                        const std::vector<CanvasLayer::Look>& b) {
    return static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first -
                                    a.begin());
}

}  // namespace

std::size_t CanvasLayer::Unchanged(const std::vector<Look>& looks) {
    const std::size_t unchanged = CommonStart(looks, _previous);
    // Replaced on every call, so a second call in one frame would compare the frame with itself.
    _previous = looks;
    return unchanged;
}

std::size_t CanvasLayer::Shown(const std::vector<Look>& looks, SDL_Point pixels) const {
    // All shown looks must match: with three shown and the third changed, the common start is 2,
    // so the result is 0.
    const bool usable = _picture && !_shown.empty() && pixels.x == _pixels.x &&
                        pixels.y == _pixels.y && CommonStart(_shown, looks) == _shown.size();
    return usable ? _shown.size() : 0;
}

SDL_Texture* CanvasLayer::Remake(SDL_Renderer& renderer, const std::vector<Look>& looks,
                                 std::size_t count, SDL_Point pixels) {
    if (!_picture || pixels.x != _pixels.x || pixels.y != _pixels.y) {
        _picture.reset(SDL_CreateTexture(&renderer, OutputFormat(renderer),
                                         SDL_TEXTUREACCESS_TARGET, pixels.x, pixels.y));
        _pixels = pixels;
    }
    // Cleared before the check, so that Shown gives 0 after a failed creation.
    _shown.clear();
    if (!_picture) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(_picture.get(), SDL_BLENDMODE_NONE);
    _shown.assign(looks.begin(), looks.begin() + static_cast<std::ptrdiff_t>(count));
    return _picture.get();
}

SDL_Texture* CanvasLayer::Extend(const std::vector<Look>& looks, std::size_t count) {
    _shown.assign(looks.begin(), looks.begin() + static_cast<std::ptrdiff_t>(count));
    return _picture.get();
}

void CanvasLayer::Forget() {
    // The previous frame's looks stay, so Unchanged keeps counting.
    _picture.reset();
    _shown.clear();
}

}  // namespace platform::sdl
