/*
 * Evaluates a curve of keyframes by cubic Hermite interpolation. The constructor sorts the keys by
 * time and refuses two at the same time; Evaluate relies on both, for its binary search and for
 * segments longer than zero. Before the first key and after the last the end value is held, and a
 * curve without keys is 0.
 */
#include "engine/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>

#include "engine/Check.h"

namespace engine {

namespace {

bool EarlierThan(const Keyframe& first, const Keyframe& second) {
    return first.Time < second.Time;
}

/// The Hermite segment from `left` to `right`; tangents are slopes, so they are scaled by the
/// segment's length to become the basis's end derivatives.
float Interpolate(const Keyframe& left, const Keyframe& right, float time) {
    // A tangent that is not finite on either side makes the segment a step, which holds the left
    // value until the right key's time.
    if (!std::isfinite(left.OutTangent) || !std::isfinite(right.InTangent)) {
        return left.Value;
    }
    const float length = right.Time - left.Time;
    // From value 0 to 1 over 2 seconds with flat tangents, 0.5 seconds in gives s = 0.25 and h01 =
    // 0.15625, which is the result.
    const float s = (time - left.Time) / length;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * left.Value + h10 * length * left.OutTangent + h01 * right.Value +
           h11 * length * right.InTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(), EarlierThan);
    const auto twin = std::adjacent_find(
        _keys.begin(), _keys.end(),
        [](const Keyframe& first, const Keyframe& second) { return first.Time == second.Time; });
    if (twin != _keys.end()) {
        throw BrokenSceneError("an animation curve has two keys at time " +
                               std::to_string(twin->Time));
    }
}

AnimationCurve AnimationCurve::Constant(float value) {
    return AnimationCurve({Keyframe{0.0f, value, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    if (time <= _keys.front().Time) {
        return _keys.front().Value;
    }
    if (time >= _keys.back().Time) {
        return _keys.back().Value;
    }
    // A number that gets here lies strictly between the first and last key, so the key found has
    // one before it.
    const auto right =
        std::upper_bound(_keys.begin(), _keys.end(), time,
                         [](float at, const Keyframe& key) { return at < key.Time; });
    return Interpolate(*std::prev(right), *right, time);
}

}  // namespace engine
