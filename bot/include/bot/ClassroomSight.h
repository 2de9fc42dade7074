#pragma once

#include <optional>

#include "engine/Vector2.h"

namespace engine {
class World;
}

namespace bot {

/// The teacher as the player sees it.
enum class TeacherLook { Writing, Warning, Facing, Caught };

/// What a player sees of the classroom in one frame: the teacher's pose, how full the two meters
/// are drawn, where the food and the cat's mouth are, and whether an end picture is up. Nothing
/// the picture does not show (the drinking point, a meter's exact value) is in it.
struct ClassroomSight {
    /// The picture's height in pixels by which the meters are read: a bar is seen filled to the
    /// nearest whole pixel of its width as drawn at this size (1280 x 720).
    static constexpr float kReferenceScreenHeight = 720.0f;

    TeacherLook Teacher = TeacherLook::Writing;
    /// Fill of the meters, 0 to 1, in steps of one pixel of the bar.
    float Hunger = 0.0f;
    float Thirst = 0.0f;
    engine::Vector2 Tray;
    engine::Vector2 Cup;
    engine::Vector2 Mouth;
    bool GameOver = false;

    /// Nothing while no classroom is on screen (another scene, or between scenes).
    static std::optional<ClassroomSight> Look(const engine::World& world);
};

}  // namespace bot
