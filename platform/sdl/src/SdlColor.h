#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Color.h"

namespace platform::sdl {

/// One channel in [0, 1] as SDL's byte; values outside are kept to the range.
inline Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

inline SDL_Color ToSdlColor(engine::Color color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

/// The colour without its alpha, as one number: a key for what is made once per colour.
inline Uint32 RgbOf(SDL_Color color) {
    return Uint32{color.r} << 16 | Uint32{color.g} << 8 | color.b;
}

}  // namespace platform::sdl
