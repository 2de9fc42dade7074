#pragma once

#include <cstdint>

namespace content::synth {

/// White noise and random choices from a fixed seed, identical on every platform (the standard
/// distributions are not), so that a clip sounds the same everywhere.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : _state(seed == 0 ? 1u : seed) {}

    /// The next value, uniform in [-1, 1).
    float Next() {
        // xorshift32
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(_state >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }

    /// A value uniform in [min, max).
    float Range(float min, float max) { return min + (max - min) * (Next() + 1.0f) * 0.5f; }

private:
    std::uint32_t _state;
};

}  // namespace content::synth
