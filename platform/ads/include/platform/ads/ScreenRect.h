#pragma once

#include "engine/Vector2.h"

namespace platform::ads {

/// A rectangle on the screen, in screen pixels from the top-left corner (y grows downwards).
struct ScreenRect {
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;

    bool Contains(engine::Vector2 point) const {
        return point.x >= X && point.x < X + Width && point.y >= Y && point.y < Y + Height;
    }
};

}  // namespace platform::ads
