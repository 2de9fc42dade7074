/*
 * Keeps a value between two limits and expresses it as a share of their range.
 */
#include "engine/Slider.h"

#include <algorithm>

#include "engine/Check.h"
#include "engine/GameObject.h"

namespace engine {

float Slider::Value() const {
    CheckRange();
    // Clamped again on reading, because the limits may have moved since the value was set.
    return std::clamp(_value, MinValue, MaxValue);
}

void Slider::SetValue(float value) {
    CheckRange();
    _value = std::clamp(value, MinValue, MaxValue);
}

float Slider::NormalizedValue() const {
    const float range = MaxValue - MinValue;
    // Equal limits give 0 instead of a division by zero.
    return range > 0.0f ? (Value() - MinValue) / range : 0.0f;
}

void Slider::CheckRange() const {
    Check(MinValue <= MaxValue, [this] {
        return "slider on " + GetGameObject().Name() + " has its MinValue above its MaxValue";
    });
}

}  // namespace engine
