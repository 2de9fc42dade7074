#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/HandlerList.h"
#include "engine/Rect.h"

namespace engine {

/// A vertical bar on the canvas (its object needs a RectTransform) whose handle slides along
/// its rectangle: value 1 puts the handle at the top, 0 at the bottom. Dragging the handle or
/// pressing the track moves it; a ScrollView ties it to its content.
class Scrollbar : public Component {
public:
    bool Interactable = true;
    /// Share of the track the handle covers, in (0, 1]; a scroll view sets it from its content.
    float Size = 0.2f;
    Color TrackColor{0.0f, 0.0f, 0.0f, 0.18f};
    Color HandleColor{1.0f, 1.0f, 1.0f, 0.85f};
    /// Runs after every change of the value.
    HandlerList OnValueChanged;

    float Value() const { return _value; }
    /// Sets the value, clamped to [0, 1].
    void SetValue(float value);
    /// The handle's rectangle on the canvas now.
    Rect HandleRect() const;

private:
    friend class UiSystem;

    // The value that puts the handle's bottom edge at canvas height `handleBottom`.
    float ValueAt(float handleBottom) const;

    float _value = 1.0f;
};

}  // namespace engine
