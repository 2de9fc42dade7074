#pragma once

#include <cstddef>
#include <vector>

#include "engine/PointerSource.h"
#include "platform/headless/PointerScript.h"

namespace engine {
class World;
}

namespace platform::headless {

/// A mouse driven by a pointer script: the runner plays the lines that are due before each
/// frame, and the frame's input phase takes the button events they queued.
class ScriptedPointer final : public engine::PointerSource {
public:
    explicit ScriptedPointer(PointerScript script) : _script(std::move(script)) {}

    /// Plays, in order, every line not yet played whose time is at most `gameTime` (the game
    /// time of the coming frame): move and down put the pointer over their world point through
    /// the main camera, down and up queue a left-button event. "@NAME" is the position of the
    /// live active object NAME at that moment. Lines wait while no scene is loaded yet, as their
    /// points need the scene. Throws PointerScriptError naming the line for an unknown object,
    /// a missing main camera or a click (this build has no on-screen buttons).
    void Play(engine::World& world, double gameTime);

    std::vector<engine::PointerEvent> TakeEvents() override;
    engine::Vector2 ScreenPosition() const override { return _screenPosition; }

private:
    void PlayLine(engine::World& world, const PointerScriptLine& line);
    void MoveTo(engine::World& world, const PointerScriptLine& line);
    engine::Vector2 WorldPointOf(engine::World& world, const PointerScriptLine& line) const;

    PointerScript _script;
    std::size_t _next = 0;
    engine::Vector2 _screenPosition;
    std::vector<engine::PointerEvent> _events;
};

}  // namespace platform::headless
