#include "bot/ClassroomSight.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Slider.h"
#include "engine/World.h"

namespace bot {

namespace {

// The classroom's objects as the scene names them.
constexpr const char* kTeacher = "Teacher";
constexpr const char* kHungerMeter = "HungerMeter";
constexpr const char* kThirstMeter = "ThirstMeter";
constexpr const char* kEndPictures[] = {"EndByDetected", "EndHungryThirsty", "EndByTimesUp"};

std::optional<engine::Vector2> PositionOf(const engine::World& world, const char* name) {
    const engine::GameObject* object = world.Find(name);
    if (!object) {
        return std::nullopt;
    }
    return object->GetTransform().Position().XY();
}

std::optional<float> FillOf(const engine::World& world, const char* name) {
    const engine::GameObject* object = world.Find(name);
    const auto* meter = object ? object->GetComponent<engine::Slider>() : nullptr;
    if (!meter) {
        return std::nullopt;
    }
    return meter->NormalizedValue();
}

TeacherLook LookOf(const engine::Animator& teacher) {
    if (teacher.GetBool("isDetected")) {
        return TeacherLook::Caught;
    }
    if (teacher.GetBool("isTurnAround")) {
        return TeacherLook::Facing;
    }
    if (teacher.GetBool("isPrepareToTurnAround")) {
        return TeacherLook::Warning;
    }
    return TeacherLook::Writing;
}

}  // namespace

std::optional<ClassroomSight> ClassroomSight::Look(const engine::World& world) {
    const engine::GameObject* teacher = world.Find(kTeacher);
    const auto* animator = teacher ? teacher->GetComponent<engine::Animator>() : nullptr;
    const auto hunger = FillOf(world, kHungerMeter);
    const auto thirst = FillOf(world, kThirstMeter);
    const auto tray = PositionOf(world, "Tray");
    const auto cup = PositionOf(world, "Cup");
    const auto mouth = PositionOf(world, "CatMouth");
    const auto drinkPoint = PositionOf(world, "DrinkPoint");
    if (!animator || !hunger || !thirst || !tray || !cup || !mouth || !drinkPoint) {
        return std::nullopt;
    }
    ClassroomSight sight;
    sight.Teacher = LookOf(*animator);
    sight.Hunger = *hunger;
    sight.Thirst = *thirst;
    sight.Tray = *tray;
    sight.Cup = *cup;
    sight.Mouth = *mouth;
    sight.DrinkPoint = *drinkPoint;
    for (const char* name : kEndPictures) {
        sight.GameOver = sight.GameOver || world.Find(name) != nullptr;
    }
    return sight;
}

}  // namespace bot
