#pragma once

#include <string>

#include "engine/Vector2.h"

namespace engine {

/// An art asset as the frontend draws it: `Name` resolves to content/art/<Name>.svg.
struct Sprite {
    std::string Name;
    /// Drawn size in world units.
    Vector2 Size{1.0f, 1.0f};
    /// The point of the sprite placed at the object's position, as a fraction of its size.
    Vector2 Pivot{0.5f, 0.5f};
};

}  // namespace engine
