/*
 * Turns the state of the world into what a player could see on the screen: the teacher's pose, the
 * fill of both meters, the places of tray, cup and mouth, and whether the game has ended. Objects
 * are found through the lookups in the caller's Names. The result is a complete sight or nothing,
 * so a caller never has to deal with a half-known classroom.
 */
#include "bot/ClassroomSight.h"

#include <cmath>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Slider.h"
#include "engine/World.h"

namespace bot {

namespace {

std::optional<engine::Vector2> PositionOf(const engine::World& world,
                                          engine::World::NameLookup& name) {
    const engine::GameObject* object = world.Find(name);
    if (!object) {
        return std::nullopt;
    }
    return object->GetTransform().Position().XY();
}

// The fill as far as the eye can tell: to the nearest pixel of the bar's width at the
// reference size, however large the window really is.
std::optional<float> FillOf(const engine::World& world, const engine::Camera& camera,
                            engine::World::NameLookup& name) {
    const engine::GameObject* object = world.Find(name);
    const auto* meter = object ? object->GetComponent<engine::Slider>() : nullptr;
    if (!meter) {
        return std::nullopt;
    }
    const float pixelsPerUnit =
        ClassroomSight::kReferenceScreenHeight / (2.0f * camera.OrthographicSize);
    const float pixels = std::round(meter->Size.x * pixelsPerUnit);
    // A bar narrower than one pixel shows nothing, and stopping here keeps the division below away
    // from zero.
    if (pixels < 1.0f) {
        return 0.0f;
    }
    // On a bar 200 pixels wide, a value of 0.333 covers 66.6 pixels, is seen as 67 and comes back
    // as 0.335.
    return std::round(meter->NormalizedValue() * pixels) / pixels;
}

// The order decides when several flags are set at once: being caught outranks facing, which
// outranks the warning.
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
    Names names;
    return Look(world, names);
}

std::optional<ClassroomSight> ClassroomSight::Look(const engine::World& world, Names& names) {
    const engine::Camera* camera = engine::Camera::Main(world);
    if (!camera) {
        return std::nullopt;
    }
    const engine::GameObject* teacher = world.Find(names.Teacher);
    const auto* animator = teacher ? teacher->GetComponent<engine::Animator>() : nullptr;
    const auto hunger = FillOf(world, *camera, names.HungerMeter);
    const auto thirst = FillOf(world, *camera, names.ThirstMeter);
    const auto tray = PositionOf(world, names.Tray);
    const auto cup = PositionOf(world, names.Cup);
    const auto mouth = PositionOf(world, names.Mouth);
    // The optionals are tested for presence, not value, so an empty meter of 0 still counts as
    // seen.
    if (!animator || !hunger || !thirst || !tray || !cup || !mouth) {
        return std::nullopt;
    }
    ClassroomSight sight;
    sight.Teacher = LookOf(*animator);
    sight.Hunger = *hunger;
    sight.Thirst = *thirst;
    sight.Tray = *tray;
    sight.Cup = *cup;
    sight.Mouth = *mouth;
    for (engine::World::NameLookup& name : names.EndPictures) {
        sight.GameOver = sight.GameOver || world.Find(name) != nullptr;
    }
    return sight;
}

}  // namespace bot
