#include "content/scenes/ClassroomScene.h"

#include "content/scenes/AdsObject.h"
#include "content/scenes/HighScoresObject.h"
#include "content/scenes/ManagersObject.h"
#include "content/scenes/classroom/ClassroomObjects.h"
#include "game/items/ItemInitManager.h"

namespace content {

// Creation order matters: the managers first (everything reads the game manager when created),
// the coordinator before the look holders (they show the look its game start applied), the
// classmates before the teacher (its first teaching entry makes them chatter).
void BuildClassroomScene(engine::World& world, const ContentData& data, sneaky::GameState mode) {
    const bool startsTheRun = !sneaky::GameManager::Instance();
    sneaky::GameManager& gameManager = BuildManagersObject(world, data);
    BuildAdsObject(world, data);
    // A run started in a gameplay scene plays that scene's mode, as the menu would have set it.
    if (startsTheRun) {
        gameManager.GameState = mode;
    }
    BuildCamera(world);
    BuildHighScoresObject(world, data);
    const auto coordinator = BuildCoordinator(world, data, mode);
    BuildScreens(world, data, coordinator);
    BuildRoom(world);
    BuildClassmates(world);
    LookHolders looks;
    const auto cat = BuildCat(world, data, coordinator, looks);
    const auto dog = BuildTeacher(world, data, coordinator, cat);
    BuildFood(world, data, coordinator, cat, looks);
    BuildPaw(world);
    BuildTutorial(world, cat, dog);
    coordinator->ItemInitManager->SetGraphics(looks.Hair, looks.EatFood, looks.DrinkFood);
}

}  // namespace content
