#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <vector>

#include "bot/BotSkill.h"
#include "bot/ClassroomSight.h"
#include "bot/ReactionTime.h"
#include "engine/PointerSource.h"
#include "platform/headless/PointerRecorder.h"

namespace engine {
class World;
}

namespace bot {

/// A player that plays by the rules: it looks at the classroom as drawn (the teacher's pose, the
/// meters, where things are) and acts only through the pointer, pressing, dragging at a human
/// speed and letting go. While the teacher writes it feeds the cat and holds the milk tea to its
/// mouth; when it notices the teacher about to turn, after its reaction time, it puts everything
/// back out of the teacher's sight. Its pointer goes through the camera the way a pointer script
/// does, so its recording replays exactly.
class AutoplayBot final : public engine::PointerSource {
public:
    /// The seed of the bot's own choices in a run that gives none.
    static constexpr std::uint32_t kDefaultSeed = 1;

    AutoplayBot(BotSkill skill, std::uint32_t seed);

    /// Where the bot writes what it does; null for none.
    void SetRecorder(platform::headless::PointerRecorder* recorder) { _recorder = recorder; }
    /// Forgets the last game: a new classroom was loaded. Its own choices run on.
    void NewGame();
    /// Looks at the world and acts for the coming frame, whose game time is `gameTime`. It only
    /// looks: everything it does goes through its pointer events.
    void Play(const engine::World& world, double gameTime);

    std::vector<engine::PointerEvent> TakeEvents() override;
    engine::Vector2 ScreenPosition() const override { return _screenPosition; }

private:
    // One step of what the bot is doing. Presses and releases take no time; the others end on a
    // later frame.
    struct Step {
        enum class Kind { Travel, Drag, Down, Up, Wait, Drink };
        Kind StepKind = Kind::Wait;
        engine::Vector2 Target;
        double Seconds = 0.0;

        static Step Travel(engine::Vector2 to) { return {Kind::Travel, to, 0.0}; }
        static Step Drag(engine::Vector2 to) { return {Kind::Drag, to, 0.0}; }
        static Step Down() { return {Kind::Down, {}, 0.0}; }
        static Step Up() { return {Kind::Up, {}, 0.0}; }
        static Step Wait(double seconds) { return {Kind::Wait, {}, seconds}; }
        static Step Drink() { return {Kind::Drink, {}, 0.0}; }
    };

    void Perceive(TeacherLook seen, double time);
    TeacherLook Perceived(double time);
    void Decide(const ClassroomSight& sight, double time);
    void PlanEating(const ClassroomSight& sight);
    void PlanDrinking(const ClassroomSight& sight);
    void PlanHiding();
    void RunSteps(const engine::World& world, const ClassroomSight& sight, double time);
    bool Advance(const engine::World& world, const ClassroomSight& sight, Step& step, double time);
    bool KeepsDrinking(const ClassroomSight& sight) const;

    engine::Vector2 Aim(engine::Vector2 target);
    void Press(const engine::World& world, double time);
    void MoveTo(const engine::World& world, engine::Vector2 at, double time);
    void Release(double time);
    void PlacePointer(const engine::World& world, engine::Vector2 at);

    BotSkill _skill;
    ReactionTime _reaction;
    std::mt19937 _random;
    platform::headless::PointerRecorder* _recorder = nullptr;

    // The teacher's poses as seen, each noticed only after a reaction delay.
    ClassroomSight::Names _names;
    std::optional<TeacherLook> _seen;
    std::deque<std::pair<double, TeacherLook>> _noticing;
    TeacherLook _noticed = TeacherLook::Writing;

    std::deque<Step> _steps;
    double _stepStart = 0.0;
    bool _stepBegun = false;
    engine::Vector2 _stepFrom;
    double _nextDecision = 0.0;
    bool _hiding = false;

    std::optional<engine::Vector2> _cupRest;
    engine::Vector2 _at;  // the pointer, in world units
    bool _pressed = false;
    engine::Vector2 _screenPosition;
    std::vector<engine::PointerEvent> _events;
};

}  // namespace bot
