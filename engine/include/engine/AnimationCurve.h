#pragma once

#include <vector>

#include "engine/Keyframe.h"

namespace engine {

/// A value over time given by keys, with cubic Hermite segments between neighbouring keys
/// (tuning curves such as difficulty over score).
class AnimationCurve {
public:
    /// A curve without keys; it evaluates to 0.
    AnimationCurve() = default;
    /// Sorts the keys by time; two keys at the same time are a broken scene.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A curve with one key, so `value` everywhere.
    static AnimationCurve Constant(float value);

    /// The keys in time order.
    const std::vector<Keyframe>& Keys() const { return _keys; }

    /// The curve at `time`: exact at the keys, the first or last key's value outside them, 0
    /// without keys. An infinite tangent holds the left key's value up to the next key.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> _keys;
};

}  // namespace engine
