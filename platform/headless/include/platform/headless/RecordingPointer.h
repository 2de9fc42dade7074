#pragma once

#include <optional>
#include <vector>

#include "engine/PointerSource.h"
#include "platform/headless/PointerRecorder.h"

namespace engine {
class World;
}

namespace platform::headless {

/// Passes another pointer's events on and records them, with the pointer's moves while pressed,
/// in world units through the main camera. Points go through the camera twice on playback, so a
/// replay of a recorded mouse lands within a float's rounding of the original.
class RecordingPointer final : public engine::PointerSource {
public:
    RecordingPointer(engine::PointerSource& recorded, PointerRecorder& recorder)
        : _recorded(recorded), _recorder(recorder) {}

    /// Before each frame: the world whose camera places the points, and the time that the
    /// events taken next are stamped with (the one a script line needs to play in that frame).
    void BeginFrame(engine::World& world, double time) {
        _world = &world;
        _time = time;
    }

    std::vector<engine::PointerEvent> TakeEvents() override;
    engine::Vector2 ScreenPosition() const override { return _recorded.ScreenPosition(); }

private:
    std::optional<engine::Vector2> ToWorld(engine::Vector2 screen) const;

    engine::PointerSource& _recorded;
    engine::World* _world = nullptr;
    PointerRecorder& _recorder;
    double _time = 0.0;
    bool _pressed = false;
    std::optional<engine::Vector2> _lastMove;
};

}  // namespace platform::headless
