#pragma once

#include <utility>
#include <vector>

#include "engine/Camera.h"
#include "engine/PointerSource.h"
#include "engine/World.h"

namespace sneaky::testing {

/// A pointer driven by the test: it queues downs and ups and sits where the test puts it.
class TestPointer : public engine::PointerSource {
public:
    std::vector<engine::PointerEvent> TakeEvents() override {
        auto events = std::move(_events);
        _events.clear();
        return events;
    }
    engine::Vector2 ScreenPosition() const override { return _position; }

    /// Moves the pointer over a world point, through the scene's main camera.
    void MoveTo(engine::World& world, engine::Vector2 at) {
        const engine::Camera* camera = engine::Camera::Main(world);
        const engine::Vector3 screen = camera->WorldToScreenPoint({at.x, at.y, 0.0f});
        _position = {screen.x, screen.y};
    }
    /// Moves the pointer to screen pixels (origin top-left, y down).
    void MoveToScreen(engine::Vector2 pixels) { _position = pixels; }
    void Down(bool touch = false) {
        _events.push_back({engine::PointerEvent::Kind::Down, touch, _position});
    }
    void Up(bool touch = false) {
        _events.push_back({engine::PointerEvent::Kind::Up, touch, _position});
    }
    /// Turns the wheel by `notches` (positive: away from the user).
    void Wheel(float notches) { _scroll += notches; }
    float TakeScroll() override { return std::exchange(_scroll, 0.0f); }

private:
    std::vector<engine::PointerEvent> _events;
    engine::Vector2 _position;
    float _scroll = 0.0f;
};

}  // namespace sneaky::testing
