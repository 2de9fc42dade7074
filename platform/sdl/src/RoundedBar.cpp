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
    const std::vector<SDL_FPoint> outline = Outline(area, radius);
    // A fan around the centre: vertex 0 is the centre, then the outline.
    std::vector<SDL_Vertex> vertices{{{area.x + area.w / 2.0f, area.y + area.h / 2.0f}, color, {}}};
    for (const SDL_FPoint point : outline) {
        vertices.push_back({point, color, {}});
    }
    std::vector<int> indices;
    const int count = static_cast<int>(outline.size());
    for (int i = 0; i < count; ++i) {
        indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % count});
    }
    list.Geometry(vertices, indices);
}

}  // namespace platform::sdl
