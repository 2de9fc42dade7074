#pragma once

#include <algorithm>

#include "engine/Vector2.h"

namespace engine {

/// An axis-aligned rectangle on the canvas: `x`, `y` is its bottom-left corner (y grows upwards).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    /// Edges included, so a point on the border of two touching rectangles is in both.
    bool Contains(Vector2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    /// The overlap of both; an empty rectangle (zero size) where they do not overlap.
    Rect Intersect(const Rect& other) const {
        const float left = std::max(x, other.x);
        const float bottom = std::max(y, other.y);
        const float right = std::min(x + width, other.x + other.width);
        const float top = std::min(y + height, other.y + other.height);
        return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
    }

    friend bool operator==(const Rect& a, const Rect& b) = default;
};

}  // namespace engine
