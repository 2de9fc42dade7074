#include "bot/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Camera.h"
#include "engine/World.h"

namespace bot {

namespace {

// A moment at the mouth, so that the piece surely touches it before the paw lets go.
constexpr double kBiteDwellSeconds = 0.05;
// How long the bot waits before looking again when the cat needs nothing.
constexpr double kIdleLookSeconds = 0.1;

float Distance(engine::Vector2 a, engine::Vector2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

engine::Vector2 Lerp(engine::Vector2 a, engine::Vector2 b, float f) {
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
}

}  // namespace

AutoplayBot::AutoplayBot(BotSkill skill, std::uint32_t seed)
    : _skill(std::move(skill)), _reaction(_skill), _random(seed) {
}

void AutoplayBot::NewGame() {
    _seen.reset();
    _noticing.clear();
    _noticed = TeacherLook::Writing;
    _steps.clear();
    _stepBegun = false;
    _nextDecision = 0.0;
    _hiding = false;
    _cupRest.reset();
    _pressed = false;
}

std::vector<engine::PointerEvent> AutoplayBot::TakeEvents() {
    return std::exchange(_events, {});
}

void AutoplayBot::Play(const engine::World& world, double gameTime) {
    const auto sight = ClassroomSight::Look(world, _names);
    if (!sight) {
        return;
    }
    if (sight->GameOver || sight->Teacher == TeacherLook::Caught) {
        _steps.clear();
        if (_pressed) {
            Release(gameTime);
        }
        return;
    }
    if (!_cupRest) {
        _cupRest = sight->Cup;  // where the cup stands when the game begins
    }
    Perceive(sight->Teacher, gameTime);
    const TeacherLook noticed = Perceived(gameTime);
    if (noticed != TeacherLook::Writing && !_hiding) {
        PlanHiding();
    }
    if (_steps.empty() && noticed == TeacherLook::Writing) {
        _hiding = false;
        Decide(*sight, gameTime);
    }
    RunSteps(world, *sight, gameTime);
}

// A change of pose is noticed a reaction time after it shows.
void AutoplayBot::Perceive(TeacherLook seen, double time) {
    if (_seen == seen) {
        return;
    }
    const bool first = !_seen;
    _seen = seen;
    _noticing.emplace_back(first ? time : time + _reaction.Draw(_random), seen);
}

TeacherLook AutoplayBot::Perceived(double time) {
    while (!_noticing.empty() && _noticing.front().first <= time) {
        _noticed = _noticing.front().second;
        _noticing.pop_front();
    }
    return _noticed;
}

// Whichever meter is lower gets attention, unless both are full enough.
void AutoplayBot::Decide(const ClassroomSight& sight, double time) {
    if (time < _nextDecision) {
        return;
    }
    const bool hungry = sight.Hunger < _skill.FullEnough;
    const bool thirsty = sight.Thirst < _skill.FullEnough;
    if (thirsty && (!hungry || sight.Thirst <= sight.Hunger)) {
        PlanDrinking(sight);
    } else if (hungry) {
        PlanEating(sight);
    } else {
        _nextDecision = time + kIdleLookSeconds;
    }
}

// Press the tray (the new piece comes with the press), drag it to the mouth, let go.
void AutoplayBot::PlanEating(const ClassroomSight& sight) {
    _steps.push_back(Step::Travel(Aim(sight.Tray)));
    _steps.push_back(Step::Down());
    _steps.push_back(Step::Drag(Aim(sight.Mouth)));
    _steps.push_back(Step::Wait(kBiteDwellSeconds));
    _steps.push_back(Step::Up());
    _steps.push_back(Step::Wait(_skill.PauseSeconds));
}

// Take the cup to the cat's mouth and hold it there; then straight down to the desk, out of
// sight, where it stays handy for the next sip.
void AutoplayBot::PlanDrinking(const ClassroomSight& sight) {
    const engine::Vector2 rest = _cupRest.value_or(sight.Cup);
    const engine::Vector2 mouth = Aim(sight.Mouth);
    _steps.push_back(Step::Travel(Aim(sight.Cup)));
    _steps.push_back(Step::Down());
    _steps.push_back(Step::Drag(mouth));
    _steps.push_back(Step::Drink());
    _steps.push_back(Step::Drag({mouth.x, rest.y}));
    _steps.push_back(Step::Up());
    _steps.push_back(Step::Wait(_skill.PauseSeconds));
}

// The teacher is about to look: whatever is held goes straight down below the desk tops, and
// the paw lets go.
void AutoplayBot::PlanHiding() {
    _hiding = true;
    _steps.clear();
    _stepBegun = false;
    if (!_pressed) {
        return;
    }
    if (_cupRest) {
        _steps.push_back(Step::Drag({_at.x, std::min(_at.y, _cupRest->y)}));
    }
    _steps.push_back(Step::Up());
}

void AutoplayBot::RunSteps(const engine::World& world, const ClassroomSight& sight, double time) {
    while (!_steps.empty()) {
        Step& step = _steps.front();
        if (!_stepBegun) {
            _stepBegun = true;
            _stepStart = time;
            _stepFrom = _at;
        }
        if (!Advance(world, sight, step, time)) {
            return;
        }
        _steps.pop_front();
        _stepBegun = false;
    }
}

// Plays one step for this frame; true once it is over.
bool AutoplayBot::Advance(const engine::World& world, const ClassroomSight& sight, Step& step,
                          double time) {
    using Kind = Step::Kind;
    switch (step.StepKind) {
        case Kind::Travel:
        case Kind::Drag: {
            const double seconds = Distance(_stepFrom, step.Target) / _skill.DragSpeed;
            const double elapsed = time - _stepStart;
            const float f =
                seconds <= 0.0 ? 1.0f : static_cast<float>(std::min(1.0, elapsed / seconds));
            const engine::Vector2 at = f >= 1.0f ? step.Target : Lerp(_stepFrom, step.Target, f);
            if (step.StepKind == Kind::Drag) {
                MoveTo(world, at, time);
            } else {
                _at = at;
            }
            return f >= 1.0f;
        }
        case Kind::Down:
            Press(world, time);
            return true;
        case Kind::Up:
            Release(time);
            return true;
        case Kind::Wait:
            return time - _stepStart >= step.Seconds;
        case Kind::Drink:
            return !KeepsDrinking(sight);
    }
    return true;
}

bool AutoplayBot::KeepsDrinking(const ClassroomSight& sight) const {
    const bool quenched = sight.Thirst >= _skill.FullEnough;
    const bool starving =
        sight.Hunger < _skill.FullEnough && sight.Hunger < sight.Thirst - _skill.SwitchMargin;
    return !quenched && !starving;
}

engine::Vector2 AutoplayBot::Aim(engine::Vector2 target) {
    std::uniform_real_distribution<float> miss(-_skill.AimError, _skill.AimError);
    const float dx = miss(_random);
    const float dy = miss(_random);
    return {target.x + dx, target.y + dy};
}

void AutoplayBot::Press(const engine::World& world, double time) {
    PlacePointer(world, _at);
    _events.push_back({engine::PointerEvent::Kind::Down, false, _screenPosition});
    _pressed = true;
    if (_recorder) {
        _recorder->Down(time, _at);
    }
}

void AutoplayBot::MoveTo(const engine::World& world, engine::Vector2 at, double time) {
    if (at.x == _at.x && at.y == _at.y) {
        return;
    }
    _at = at;
    PlacePointer(world, at);
    if (_recorder) {
        _recorder->Move(time, at);
    }
}

void AutoplayBot::Release(double time) {
    _events.push_back({engine::PointerEvent::Kind::Up, false, _screenPosition});
    _pressed = false;
    if (_recorder) {
        _recorder->Up(time);
    }
}

// Through the camera exactly as a pointer script places its points.
void AutoplayBot::PlacePointer(const engine::World& world, engine::Vector2 at) {
    const engine::Camera* camera = engine::Camera::Main(world);
    if (camera) {
        _screenPosition = camera->WorldToScreenPoint({at.x, at.y, 0.0f}).XY();
    }
}

}  // namespace bot
