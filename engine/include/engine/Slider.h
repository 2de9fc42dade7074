#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector2.h"

namespace engine {

/// A horizontal bar filled from the left in proportion to its value within [MinValue, MaxValue].
/// On an object with a RectTransform under a Canvas it fills that rectangle (and `Size` plays no
/// part); otherwise it is centred on its object's position in the world. It only shows a value.
class Slider : public Component {
public:
    float MinValue = 0.0f;
    float MaxValue = 1.0f;
    /// Whole bar, in world units, centred on the object's position.
    Vector2 Size{2.0f, 0.3f};
    Color FillColor;
    Color BackgroundColor;

    /// The value, always within the current [MinValue, MaxValue], even after the range changed.
    float Value() const;
    /// Sets the value, clamped to [MinValue, MaxValue].
    void SetValue(float value);
    /// How far the bar is filled, from 0 (at MinValue) to 1 (at MaxValue); 0 for an empty range.
    float NormalizedValue() const;

private:
    void CheckRange() const;

    float _value = 0.0f;
};

}  // namespace engine
