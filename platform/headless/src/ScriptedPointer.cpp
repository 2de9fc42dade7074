#include "platform/headless/ScriptedPointer.h"

#include <utility>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace platform::headless {

namespace {

// Game time adds up float frame times, so a line written at 0.5 s may come due a hair late.
constexpr double kDueTolerance = 1e-6;

}  // namespace

void ScriptedPointer::Play(engine::World& world, double gameTime) {
    if (world.ActiveSceneIndex() < 0) {
        return;
    }
    const auto& lines = _script.Lines();
    while (_next < lines.size() && lines[_next].Time <= gameTime + kDueTolerance) {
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
            MoveTo(world, line);
            _events.push_back({engine::PointerEvent::Kind::Down, false, _screenPosition});
            return;
        case Kind::Up:
            _events.push_back({engine::PointerEvent::Kind::Up, false, _screenPosition});
            return;
        case Kind::Click:
            throw _script.ErrorAt(line, "click " + line.Target +
                                            ": on-screen buttons are not supported in this build");
    }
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
    const engine::GameObject* object = world.Find(line.Target);
    if (!object) {
        throw _script.ErrorAt(line, "no live active object named \"" + line.Target + "\"");
    }
    return object->GetTransform().Position().XY();
}

}  // namespace platform::headless
