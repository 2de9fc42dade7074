#pragma once

#include <vector>

#include "engine/Vector2.h"

namespace engine {

/// A pointer going down or up: the left mouse button or one touch.
struct PointerEvent {
    enum class Kind { Down, Up };
    Kind EventKind = Kind::Down;
    /// True for a touchscreen press, false for the left mouse button.
    bool Touch = false;
};

/// The platform's pointer: its events since the last frame and where it is, in screen pixels
/// (origin at the top-left corner, y growing downwards).
class PointerSource {
public:
    virtual ~PointerSource() = default;
    /// The events since the last call, oldest first.
    virtual std::vector<PointerEvent> TakeEvents() = 0;
    virtual Vector2 ScreenPosition() const = 0;
};

}  // namespace engine
