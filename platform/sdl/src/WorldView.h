#pragma once

#include "engine/Camera.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace platform::sdl {

/// Where the main camera puts world points on the logical screen, and how many logical pixels
/// one world unit spans.
class WorldView {
public:
    explicit WorldView(const engine::Camera& camera);

    engine::Vector2 ToScreen(engine::Vector3 world) const;
    float PixelsPerUnit() const { return _pixelsPerUnit; }

private:
    const engine::Camera& _camera;
    float _pixelsPerUnit;
};

}  // namespace platform::sdl
