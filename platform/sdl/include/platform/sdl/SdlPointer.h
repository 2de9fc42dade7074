#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/PointerSource.h"
#include "engine/Vector2.h"

namespace platform::sdl {

/// The left mouse button and one finger, from SDL's events, in logical pixels. SDL's renderer
/// has already mapped both into the letterboxed logical area by the time the events are polled
/// (SDL_RenderSetLogicalSize): mouse events carry logical pixels, finger events fractions of the
/// logical area. SDL also reports a touch as a mouse event and a mouse click as a touch; those
/// synthetic duplicates are dropped, so one press is one press.
class SdlPointer final : public engine::PointerSource {
public:
    explicit SdlPointer(engine::Vector2 logicalSize) : _logicalSize(logicalSize) {}

    /// Takes one polled event; everything but the left button, the pointer's motion, the wheel
    /// and the first finger down is ignored. Points outside the logical area (the letterbox bars)
    /// are kept to its edge.
    void Handle(const SDL_Event& event);

    std::vector<engine::PointerEvent> TakeEvents() override;
    engine::Vector2 ScreenPosition() const override { return _position; }
    float TakeScroll() override;

private:
    void HandleMouseButton(const SDL_MouseButtonEvent& button, engine::PointerEvent::Kind kind);
    void HandleFinger(const SDL_TouchFingerEvent& finger, Uint32 type);
    void HandleWheel(const SDL_MouseWheelEvent& wheel);
    void MoveTo(float x, float y);

    engine::Vector2 _logicalSize;
    engine::Vector2 _position;
    std::vector<engine::PointerEvent> _events;
    float _scroll = 0.0f;
    // The finger that pressed first; others are ignored until it lifts.
    std::optional<SDL_FingerID> _finger;
};

}  // namespace platform::sdl
