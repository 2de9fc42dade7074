#include "TextureDetail.h"

namespace platform::sdl {

namespace {

// A fifth of a second at 60 frames a second: a window the player holds still while resizing it.
constexpr int kSettlingFrames = 12;

}  // namespace

float TextureDetail::Follow(float outputScale) {
    if (_detail <= 0.0f || outputScale == _detail) {
        _detail = outputScale;
        _framesComing = 0;
        return _detail;
    }
    if (outputScale != _coming) {
        _coming = outputScale;
        _framesComing = 0;
    }
    if (++_framesComing >= kSettlingFrames) {
        _detail = outputScale;
        _framesComing = 0;
    }
    return _detail;
}

}  // namespace platform::sdl
