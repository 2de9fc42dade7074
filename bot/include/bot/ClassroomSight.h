#pragma once

#include <optional>

#include "engine/Vector2.h"
#include "engine/World.h"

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

    /// The classroom's objects as the scene names them, kept by a player that looks every frame.
    struct Names {
        engine::World::NameLookup Teacher{"Teacher"};
        engine::World::NameLookup HungerMeter{"HungerMeter"};
        engine::World::NameLookup ThirstMeter{"ThirstMeter"};
        engine::World::NameLookup Tray{"Tray"};
        engine::World::NameLookup Cup{"Cup"};
        // The mouth's trigger sits where the cat's mouth is drawn.
        engine::World::NameLookup Mouth{"CatMouth"};
        engine::World::NameLookup EndPictures[3] = {engine::World::NameLookup{"EndByDetected"},
                                                    engine::World::NameLookup{"EndHungryThirsty"},
                                                    engine::World::NameLookup{"EndByTimesUp"}};
    };

    /// Nothing while no classroom is on screen (another scene, or between scenes).
    static std::optional<ClassroomSight> Look(const engine::World& world);
    static std::optional<ClassroomSight> Look(const engine::World& world, Names& names);
};

}  // namespace bot
