/*
 * Component-wise 2D arithmetic that takes operands by value and returns new vectors.
 */
#pragma once

namespace engine {

/// A 2D vector of floats.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    // Exact, without tolerance: a NaN component makes a vector unequal even to itself.
    friend bool operator==(Vector2 a, Vector2 b) = default;
};

}  // namespace engine
