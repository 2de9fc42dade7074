/*
 * Merges SDL's mouse and finger events into one pointer: a position, a queue of presses and
 * releases, and a scroll total. Handle takes in events one by one; TakeEvents and TakeScroll hand
 * over what has gathered since the last call and empty it.
 */
#include "platform/sdl/SdlPointer.h"

#include <algorithm>
#include <utility>

namespace platform::sdl {

using Kind = engine::PointerEvent::Kind;

void SdlPointer::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            HandleMouseButton(event.button, Kind::Down);
            break;
        case SDL_MOUSEBUTTONUP:
            HandleMouseButton(event.button, Kind::Up);
            break;
        case SDL_MOUSEMOTION:
            // SDL also reports touches as mouse events; HandleFinger already covers those.
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                MoveTo(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event.tfinger, event.type);
            break;
        case SDL_MOUSEWHEEL:
            HandleWheel(event.wheel);
            break;
        default:
            break;
    }
}

std::vector<engine::PointerEvent> SdlPointer::TakeEvents() {
    return std::exchange(_events, {});
}

float SdlPointer::TakeScroll() {
    return std::exchange(_scroll, 0.0f);
}

// Some systems report a wheel turned the other way round ("natural" scrolling); notches here
// always count away from the user.
void SdlPointer::HandleWheel(const SDL_MouseWheelEvent& wheel) {
    if (wheel.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    const float notches = wheel.preciseY;
    // A flipped wheel reporting -1.5 adds 1.5.
    _scroll += wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches;
}

void SdlPointer::HandleMouseButton(const SDL_MouseButtonEvent& button, Kind kind) {
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) {
        return;
    }
    // Moves first, so that the queued event carries the point of this very click.
    MoveTo(static_cast<float>(button.x), static_cast<float>(button.y));
    _events.push_back({kind, false, _position});
}

void SdlPointer::HandleFinger(const SDL_TouchFingerEvent& finger, Uint32 type) {
    if (finger.touchId == SDL_MOUSE_TOUCHID) {
        return;
    }
    // The first finger down owns the pointer; others are ignored until it lifts.
    if (type == SDL_FINGERDOWN && !_finger) {
        _finger = finger.fingerId;
    }
    // With no finger held, the empty optional equals no id, so stray motions and releases stop
    // here too.
    if (_finger != finger.fingerId) {
        return;
    }
    // SDL maps a finger to (logical pixel) / (logical size - 1); undo exactly that.
    MoveTo(finger.x * (_logicalSize.x - 1.0f), finger.y * (_logicalSize.y - 1.0f));
    if (type == SDL_FINGERDOWN) {
        _events.push_back({Kind::Down, true, _position});
    } else if (type == SDL_FINGERUP) {
        _events.push_back({Kind::Up, true, _position});
        _finger.reset();
    }
}

void SdlPointer::MoveTo(float x, float y) {
    // Keeps to the last logical pixel: at a width of 800, x = 805 becomes 799. The size must be at
    // least 1 each way, since std::clamp needs ordered bounds.
    _position = {std::clamp(x, 0.0f, _logicalSize.x - 1.0f),
                 std::clamp(y, 0.0f, _logicalSize.y - 1.0f)};
}

}  // namespace platform::sdl
