#include "WorldView.h"

namespace platform::sdl {

// The camera keeps its scale to itself; one world unit across the screen measures it.
WorldView::WorldView(const engine::Camera& camera)
    : _camera(camera),
      _pixelsPerUnit(camera.WorldToScreenPoint({1.0f, 0.0f, 0.0f}).x -
                     camera.WorldToScreenPoint({0.0f, 0.0f, 0.0f}).x) {
}

engine::Vector2 WorldView::ToScreen(engine::Vector3 world) const {
    const engine::Vector3 screen = _camera.WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

}  // namespace platform::sdl
