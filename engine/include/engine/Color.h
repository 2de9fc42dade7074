#pragma once

namespace engine {

/// A colour as red, green, blue and alpha in [0, 1]; white and opaque by default, so a tint of
/// the default colour leaves a sprite as drawn.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend bool operator==(Color first, Color second) = default;
};

}  // namespace engine
