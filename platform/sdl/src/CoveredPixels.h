#pragma once

#include <SDL.h>

#include <cmath>
#include <vector>

namespace platform::sdl {

/// The output pixels an opaque fill of `area` (in drawing coordinates, scaled by `scaleX` and
/// `scaleY`) surely replaces, however SDL rounds its edges: a pixel in from the near edges, two
/// from the far ones (whose place is the sum of two rounded values).
inline SDL_Rect SurelyFilled(const SDL_FRect& area, float scaleX, float scaleY) {
    const int left = static_cast<int>(std::floor(area.x * scaleX)) + 1;
    const int top = static_cast<int>(std::floor(area.y * scaleY)) + 1;
    const int right = static_cast<int>(std::floor((area.x + area.w) * scaleX)) - 2;
    const int bottom = static_cast<int>(std::floor((area.y + area.h) * scaleY)) - 2;
    return {left, top, right > left ? right - left : 0, bottom > top ? bottom - top : 0};
}

/// `area` without `hole`: at most four rectangles, the bands above and below the hole and the
/// parts left and right of it.
inline std::vector<SDL_Rect> Around(const SDL_Rect& area, const SDL_Rect& hole) {
    SDL_Rect cut{};
    if (!SDL_IntersectRect(&area, &hole, &cut)) {
        return {area};
    }
    std::vector<SDL_Rect> parts;
    const auto add = [&](const SDL_Rect& part) {
        if (part.w > 0 && part.h > 0) {
            parts.push_back(part);
        }
    };
    add({area.x, area.y, area.w, cut.y - area.y});
    add({area.x, cut.y + cut.h, area.w, area.y + area.h - cut.y - cut.h});
    add({area.x, cut.y, cut.x - area.x, cut.h});
    add({cut.x + cut.w, cut.y, area.x + area.w - cut.x - cut.w, cut.h});
    return parts;
}

}  // namespace platform::sdl
