#include "content/scenes/ClassroomScene.h"

#include "content/scenes/ManagersObject.h"
#include "content/scenes/classroom/ClassroomObjects.h"

namespace content {

// Creation order matters: the managers first (everything reads the game manager when created),
// the classmates before the teacher (its first teaching entry makes them chatter), the paw before
// the interactables' first frame (they subscribe to the end of the game after it).
void BuildClassroomScene(engine::World& world, const ContentData& data, sneaky::GameState mode) {
    BuildManagersObject(world, data);
    BuildCamera(world);
    const auto coordinator = BuildCoordinator(world, data, mode);
    BuildRoom(world);
    BuildClassmates(world);
    const auto cat = BuildCat(world, data, coordinator);
    BuildTeacher(world, data, coordinator, cat);
    BuildFood(world, data, coordinator, cat);
    BuildPaw(world);
}

}  // namespace content
