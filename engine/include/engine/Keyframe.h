#pragma once

namespace engine {

/// One key of an animation curve: its value at a time, and the curve's slope (value per unit of
/// time) arriving at it and leaving it.
struct Keyframe {
    float Time = 0.0f;
    float Value = 0.0f;
    float InTangent = 0.0f;
    float OutTangent = 0.0f;
};

}  // namespace engine
