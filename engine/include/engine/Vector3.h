#pragma once

#include "engine/Vector2.h"

namespace engine {

/// A 3D vector of floats; z orders sprites and is otherwise carried along.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vector2 XY() const { return {x, y}; }

    friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend bool operator==(Vector3 a, Vector3 b) = default;
};

}  // namespace engine
