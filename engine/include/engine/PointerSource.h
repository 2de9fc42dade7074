#pragma once

#include <optional>
#include <vector>

#include "engine/Vector2.h"

namespace engine {

/// A pointer going down or up: the left mouse button or one touch.
struct PointerEvent {
    enum class Kind { Down, Up };
    Kind EventKind = Kind::Down;
    /// True for a touchscreen press, false for the left mouse button.
    bool Touch = false;
    /// Where it happened, in screen pixels; empty: wherever the pointer is when the frame's
    /// input phase runs.
    std::optional<Vector2> Position;
};

/// The platform's pointer: its events since the last frame and where it is, in screen pixels
/// (origin at the top-left corner, y growing downwards).
class PointerSource {
public:
    virtual ~PointerSource() = default;
    /// The events since the last call, oldest first.
    virtual std::vector<PointerEvent> TakeEvents() = 0;
    virtual Vector2 ScreenPosition() const = 0;
    /// Wheel notches turned since the last call (positive: away from the user); 0 for a pointer
    /// without a wheel.
    virtual float TakeScroll() { return 0.0f; }
};

}  // namespace engine
