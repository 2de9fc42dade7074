#pragma once

namespace platform::sdl {

/// Into the pixel: SDL cuts drawing coordinates to whole pixels after scaling them, and a
/// coordinate that lands a rounding error short of its pixel would lose a column.
inline constexpr float kIntoPixel = 0.25f;

/// The drawing coordinate that SDL, scaling it by `scale`, cuts to output pixel `pixel` (or, as
/// a size, to `pixel` pixels).
inline float FromPixel(int pixel, float scale) {
    return (static_cast<float>(pixel) + kIntoPixel) / scale;
}

}  // namespace platform::sdl
