#pragma once

#include <vector>

#include "DrawItem.h"

namespace engine {
class World;
}

namespace platform::sdl {

/// Sliders carry no sorting order of their own; they are UI, drawn where images are by default.
inline constexpr int kSliderSortingOrder = 90;

/// Everything visible (active and enabled) in the world, back to front: by sorting order, then
/// by creation order. Particles are drawn at the order of the nearest sprite on their object or
/// above it (an effect shows with what emits it), 0 without one.
std::vector<DrawItem> InDrawingOrder(engine::World& world);

}  // namespace platform::sdl
