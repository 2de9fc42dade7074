#pragma once

#include <cstddef>
#include <vector>

#include "engine/PointerSource.h"
#include "platform/headless/PointerScript.h"

namespace engine {
class Component;
class World;
}  // namespace engine

namespace platform::headless {

/// A mouse driven by a pointer script: the runner plays the lines that are due before each
/// frame, and the frame's input phase takes the button events they queued.
class ScriptedPointer final : public engine::PointerSource {
public:
    explicit ScriptedPointer(PointerScript script) : _script(std::move(script)) {}

    /// Plays, in order, every line not yet played whose time is at most `runTime` (the unscaled
    /// seconds since the run started that the coming frame reaches): move and down put the
    /// pointer over their world point through the main camera, down and up queue a left-button
    /// event for the frame's input phase. "@NAME" is the position of the live active object NAME
    /// at that moment. A click presses and releases the one active, interactable button or input
    /// field named NAME at once, wherever it is; a type types into the focused input field.
    /// Lines wait while no scene is loaded yet, as they need the scene. Throws
    /// PointerScriptError naming the line for an unknown object, a missing main camera, a click
    /// that names no control or several, or a type with no focused field.
    void Play(engine::World& world, double runTime);

    std::vector<engine::PointerEvent> TakeEvents() override;
    engine::Vector2 ScreenPosition() const override { return _screenPosition; }

private:
    void PlayLine(engine::World& world, const PointerScriptLine& line);
    void MoveTo(engine::World& world, const PointerScriptLine& line);
    engine::Vector2 WorldPointOf(engine::World& world, const PointerScriptLine& line) const;
    engine::Component& ControlNamed(engine::World& world, const PointerScriptLine& line) const;

    PointerScript _script;
    std::size_t _next = 0;
    engine::Vector2 _screenPosition;
    std::vector<engine::PointerEvent> _events;
};

}  // namespace platform::headless
