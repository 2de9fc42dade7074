#include "RoundedBar.h"

#include "DrawList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace platform::sdl {

namespace {

constexpr int kStepsPerCorner = 8;

// The outline, clockwise on screen, as the four quarter circles of the corners.
std::vector<SDL_FPoint> Outline(SDL_FRect area, float radius) {
    const std::array<SDL_FPoint, 4> centres{{
        {area.x + area.w - radius, area.y + area.h - radius},
        {area.x + radius, area.y + area.h - radius},
        {area.x + radius, area.y + radius},
        {area.x + area.w - radius, area.y + radius},
    }};
    std::vector<SDL_FPoint> outline;
    for (int corner = 0; corner < 4; ++corner) {
        for (int step = 0; step <= kStepsPerCorner; ++step) {
            const double angle =
                (corner + static_cast<double>(step) / kStepsPerCorner) * std::numbers::pi / 2.0;
            outline.push_back({centres[static_cast<std::size_t>(corner)].x +
                                   radius * static_cast<float>(std::cos(angle)),
                               centres[static_cast<std::size_t>(corner)].y +
                                   radius * static_cast<float>(std::sin(angle))});
        }
    }
    return outline;
}

}  // namespace

void FillRoundedBar(DrawList& list, SDL_FRect area, SDL_Color color) {
    if (area.w <= 0.0f || area.h <= 0.0f) {
        return;
    }
    const float radius = std::min(area.w, area.h) / 2.0f;
    std::vector<SDL_Vertex> vertices;
    for (const SDL_FPoint point : Outline(area, radius)) {
        vertices.push_back({point, color, {}});
    }
    // A strip from the left end to the right, a quad between each point of the top edge and the
    // one under it on the bottom edge: a software renderer walks each triangle's bounding box,
    // which a fan around the centre makes a quarter of the bar for every step of the corners.
    // Left to right, the top edge runs from the outline's middle on, the bottom edge back from it.
    const int half = static_cast<int>(vertices.size()) / 2;
    std::vector<int> indices;
    for (int step = 0; step + 1 < half; ++step) {
        const int top = half + step;
        const int bottom = half - 1 - step;
        indices.insert(indices.end(), {top, bottom, top + 1, top + 1, bottom, bottom - 1});
    }
    list.Geometry(vertices, indices);
}

}  // namespace platform::sdl
