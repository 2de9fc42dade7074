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
    /// Where the pointer was when it went down or up, in screen pixels; without it, where the
    /// pointer is when the event is delivered. A quick drag moves the pointer on before the
    /// frame that takes the press, and the press belongs where it happened.
    std::optional<Vector2> ScreenPosition;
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
