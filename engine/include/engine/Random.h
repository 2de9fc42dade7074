#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// The world's random source, seeded so that a headless run can be repeated.
class Random {
public:
    explicit Random(std::uint32_t seed = 20261223u) : _engine(seed) {}

    void Seed(std::uint32_t seed) { _engine.seed(seed); }
    /// A uniform real in the closed range [min, max] (both ends can occur).
    float Range(float min, float max);

    /// Range(min, max) on the current world's source.
    static float Value(float min, float max);

private:
    std::mt19937 _engine;
};

}  // namespace engine
