#pragma once

#include <SDL.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/sdl/SdlDeleter.h"

namespace platform::sdl {

/// The canvas's widgets that stay as they were, from one that hides everything behind it (so
/// the picture is opaque), composed into one picture of the drawn area and copied each frame
/// instead of drawn one by one. The picture is made again when one of them changes, or when
/// the drawn area's size does.
class CanvasLayer {
public:
    /// What decides how one widget looks: the widget, and every value its drawing reads (its
    /// placement, colours, words, picture name, value).
    struct Look {
        const void* Widget = nullptr;
        std::vector<float> Values;
        std::string Words;

        friend bool operator==(const Look&, const Look&) = default;
    };

    /// Notes this frame's looks (in drawing order from the hiding widget); returns how many of
    /// them, from the first, are as they were the frame before.
    std::size_t Unchanged(const std::vector<Look>& looks);
    /// How many of `looks`, from the first, the picture at `pixels` shows; 0 when it is missing,
    /// of another size, or shows a widget that has changed since.
    std::size_t Shown(const std::vector<Look>& looks, SDL_Point pixels) const;
    /// A target texture of `pixels`, in the pixel format of what the renderer draws into, for
    /// the picture of the first `count` of `looks`; nullptr when the renderer cannot draw into
    /// textures.
    SDL_Texture* Remake(SDL_Renderer& renderer, const std::vector<Look>& looks, std::size_t count,
                        SDL_Point pixels);
    /// The picture, now to show the first `count` of `looks`: the caller draws those after the
    /// ones it shows over it. `looks` must begin with the ones it shows (Shown > 0).
    SDL_Texture* Extend(const std::vector<Look>& looks, std::size_t count);
    SDL_Texture* Picture() const { return _picture.get(); }
    /// Drops the picture, for one that could not be drawn or cannot be used.
    void Forget();

private:
    SdlHandle<SDL_Texture> _picture;
    SDL_Point _pixels{0, 0};
    std::vector<Look> _shown;
    std::vector<Look> _previous;
};

}  // namespace platform::sdl
