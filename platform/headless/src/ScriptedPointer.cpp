/*
 * Plays a pointer script against a world, carrying out each line once, in order, when its time has
 * come. Moves and presses turn a world point or a named object's position into a screen position;
 * presses and releases queue events there until TakeEvents drains them. Clicks and typing bypass
 * that queue and go straight to the world's UI. A line that cannot be carried out throws the
 * script's error for it.
 */
#include "platform/headless/ScriptedPointer.h"

#include <utility>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/World.h"

namespace platform::headless {

namespace {

// Run time adds up float frame times, so a line written at 0.5 s may come due a hair late.
constexpr double kDueTolerance = 1e-6;

}  // namespace

void ScriptedPointer::Play(engine::World& world, double runTime) {
    // Until a scene is active no line is used up; those overdue by then play together in the first
    // call that finds one.
    if (world.ActiveSceneIndex() < 0) {
        return;
    }
    const auto& lines = _script.Lines();
    // At a run time of 0.4999995 a line for 0.5 is already due, as the limit is 0.5000005.
    while (_next < lines.size() && lines[_next].Time <= runTime + kDueTolerance) {
        // The index advances before the line plays, so a line that throws is not played again.
        PlayLine(world, lines[_next++]);
    }
}

std::vector<engine::PointerEvent> ScriptedPointer::TakeEvents() {
    return std::exchange(_events, {});
}

void ScriptedPointer::PlayLine(engine::World& world, const PointerScriptLine& line) {
    using Kind = PointerScriptLine::Kind;
    switch (line.LineKind) {
        case Kind::Move:
            MoveTo(world, line);
            return;
        case Kind::Down:
            // Moving first gives the press its new position; a release reuses the last one.
            MoveTo(world, line);
            _events.push_back({engine::PointerEvent::Kind::Down, false, _screenPosition});
            return;
        case Kind::Up:
            _events.push_back({engine::PointerEvent::Kind::Up, false, _screenPosition});
            return;
        case Kind::Click:
            world.Ui().Click(ControlNamed(world, line));
            return;
        case Kind::Type:
            if (!world.Ui().Type(line.Text)) {
                throw _script.ErrorAt(line, "type: no input field has the focus");
            }
            return;
    }
}

// Whether the control is inside its scroll view's viewport does not matter: a script names what
// it presses.
engine::Component& ScriptedPointer::ControlNamed(engine::World& world,
                                                 const PointerScriptLine& line) const {
    std::vector<engine::Component*> found;
    const auto collect = [&](const auto& controls) {
        for (auto* control : controls) {
            if (control->IsActiveAndEnabled() && control->Interactable &&
                control->GetGameObject().Name() == line.Target) {
                found.push_back(control);
            }
        }
    };
    collect(world.FindObjectsOfType<engine::Button>());
    collect(world.FindObjectsOfType<engine::InputField>());
    // Both kinds share one list, so a button and an input field of the same name count as two and
    // the click is refused as ambiguous.
    if (found.size() != 1) {
        throw _script.ErrorAt(line, "click: " + std::to_string(found.size()) +
                                        " active, interactable buttons or input fields named " +
                                        PointerScript::Quoted(line.Target) + " (expected one)");
    }
    return *found.front();
}

void ScriptedPointer::MoveTo(engine::World& world, const PointerScriptLine& line) {
    const engine::Vector2 point = WorldPointOf(world, line);
    const engine::Camera* camera = engine::Camera::Main(world);
    if (!camera) {
        throw _script.ErrorAt(line, "no main camera to place the pointer with");
    }
    _screenPosition = camera->WorldToScreenPoint({point.x, point.y, 0.0f}).XY();
}

engine::Vector2 ScriptedPointer::WorldPointOf(engine::World& world,
                                              const PointerScriptLine& line) const {
    if (line.Target.empty()) {
        return line.Point;
    }
    // The position is read when the line plays, so a press lands where a moving object is at that
    // moment.
    const engine::GameObject* object = world.Find(line.Target);
    if (!object) {
        throw _script.ErrorAt(line,
                              "no live active object named " + PointerScript::Quoted(line.Target));
    }
    return object->GetTransform().Position().XY();
}

}  // namespace platform::headless
