#include "engine/Random.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Check.h"
#include "engine/World.h"

namespace engine {

float Random::Range(float min, float max) {
    Check(min <= max, "a random range needs min <= max");
    // The distribution is half-open; widening by one step makes `max` reachable.
    const float upper = std::nextafter(max, std::numeric_limits<float>::infinity());
    std::uniform_real_distribution<float> distribution(min, upper);
    return std::clamp(distribution(_engine), min, max);
}

float Random::Value(float min, float max) {
    return World::Current().GetRandom().Range(min, max);
}

}  // namespace engine
