/*
 * Passes on another pointer's events unchanged while recording them as timed presses, moves and
 * releases, with presses and moves in world coordinates. Each take records the drained events in
 * order, then at most one move to where the pointer now stands. Without a world or main camera
 * nothing is recorded, yet the caller still gets the events.
 */
#include "platform/headless/RecordingPointer.h"

#include "engine/Camera.h"
#include "engine/World.h"

namespace platform::headless {

std::vector<engine::PointerEvent> RecordingPointer::TakeEvents() {
    std::vector<engine::PointerEvent> events = _recorded.TakeEvents();
    for (const engine::PointerEvent& event : events) {
        const auto at = ToWorld(event.Position.value_or(_recorded.ScreenPosition()));
        if (!at) {
            continue;
        }
        if (event.EventKind == engine::PointerEvent::Kind::Down) {
            _recorder.Down(_time, *at);
            _lastMove = at;
            _pressed = true;
        } else {
            _recorder.Up(_time);
            _pressed = false;
        }
    }
    // Moves matter only while pressed: a press carries its own point.
    if (_pressed) {
        const auto at = ToWorld(_recorded.ScreenPosition());
        // A held pointer still at the last recorded point adds no move.
        if (at && (!_lastMove || at->x != _lastMove->x || at->y != _lastMove->y)) {
            _recorder.Move(_time, *at);
            _lastMove = at;
        }
    }
    return events;
}

std::optional<engine::Vector2> RecordingPointer::ToWorld(engine::Vector2 screen) const {
    const engine::Camera* camera = _world ? engine::Camera::Main(*_world) : nullptr;
    if (!camera) {
        return std::nullopt;
    }
    return camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}).XY();
}

}  // namespace platform::headless
