#include "content/scenes/ClassroomScene.h"

#include "content/scenes/ManagersObject.h"
#include "game/flow/GameplayManager.h"
#include "game/rules/EndGameByDetectedOrHungryThirstyManager.h"

namespace content {

namespace {

engine::GameObject& MakeHiddenObject(engine::World& world, const char* name, engine::Vector3 at) {
    engine::GameObject& object = world.CreateObject(name);
    object.GetTransform().SetPosition(at);
    object.SetActive(false);
    return object;
}

void BuildCoordinator(engine::World& world, const ContentData& data) {
    engine::GameObject& endByDetected = MakeHiddenObject(world, "EndByDetected", {0, 0, 0});
    engine::GameObject& endHungryThirsty = MakeHiddenObject(world, "EndHungryThirsty", {0, 0, 0});
    engine::GameObject& endByTimesUp = MakeHiddenObject(world, "EndByTimesUp", {0, 0, 0});
    engine::GameObject& detectedShowing = MakeHiddenObject(world, "DetectedShowing", {0, 0, 0});

    engine::GameObject& coordinator = world.CreateObject("GameplayManager");
    coordinator.SetTag("GameplayManager");
    auto& gameplayManager = coordinator.AddComponent<sneaky::GameplayManager>();
    gameplayManager.DetectedShowing = detectedShowing;
    // Both modes end by the teacher or a meter; story mode's class-time limit is not built yet.
    auto& endGameManager =
        coordinator.AddComponent<sneaky::EndGameByDetectedOrHungryThirstyManager>();
    endGameManager.DetectedDirection = data.DetectedDirection;
    endGameManager.SetEndObjects(endByDetected, endHungryThirsty, endByTimesUp);
}

}  // namespace

void BuildClassroomScene(engine::World& world, const ContentData& data) {
    BuildManagersObject(world, data);
    BuildCoordinator(world, data);
}

}  // namespace content
