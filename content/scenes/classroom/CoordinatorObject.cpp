/*
 * Builds the object that runs the rules of a game, along with the camera and the fixed parts of
 * the room. BuildCoordinator makes the pictures for the endings and for detection first, because
 * the components it then adds to the "GameplayManager" object are given them. The game mode
 * decides just one thing here: which ending component goes on that object. The returned reference
 * is how later builders reach these components, either through the coordinator's fields or by
 * looking them up on its object, so it has to be built before the screens and the food.
 */
#include "content/scenes/classroom/ClassroomLayout.h"
#include "content/scenes/classroom/ClassroomObjects.h"
#include "content/scenes/classroom/CollisionLayers.h"
#include "content/scenes/classroom/Palette.h"
#include "content/scenes/classroom/SceneParts.h"
#include "content/scenes/classroom/SortingOrder.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "game/characters/SupportingCharacterManager.h"
#include "game/hand/InteractionManager.h"
#include "game/items/ItemInitManager.h"
#include "game/rules/EndGameByClassTimeManager.h"
#include "game/rules/EndGameByDetectedOrHungryThirstyManager.h"
#include "game/rules/FoodManager.h"
#include "game/rules/HardLevelManager.h"
#include "game/rules/ResultSummaryManager.h"
#include "game/rules/TimeScoreManager.h"

namespace content {

namespace {

// Leaves the object inactive, so nothing shows until whoever receives the returned reference
// activates it.
engine::GameObject& MakeHiddenPicture(engine::World& world, const char* name, const char* art,
                                      engine::Vector3 at, engine::Vector2 size, int order) {
    engine::GameObject& object = MakeObject(world, name, at);
    AddSprite(object, MakeSprite(art, size), order);
    object.SetActive(false);
    return object;
}

// Returns the base type, so the caller sets up either ending the same way. Only the class-time
// ending takes a value of its own here, the start time.
sneaky::EndGameManager& AddEndGameManager(engine::GameObject& coordinator, const ContentData& data,
                                          sneaky::GameState mode) {
    // BuildClassTimeCard looks for this component to decide whether to show the time left, so
    // adding it in another mode would bring up that card too.
    if (mode == sneaky::GameState::StoryMode) {
        auto& classTime = coordinator.AddComponent<sneaky::EndGameByClassTimeManager>();
        classTime._startClassTime = data.StartClassTime;
        return classTime;
    }
    // Every mode other than StoryMode ends up here, including one added to the enum later.
    return coordinator.AddComponent<sneaky::EndGameByDetectedOrHungryThirstyManager>();
}

}  // namespace

void BuildCamera(engine::World& world) {
    engine::GameObject& object = MakeObject(world, "Main Camera", {0.0f, 0.0f, -10.0f});
    object.SetTag("MainCamera");
    // Half of the visible height: 5 units above and below the centre give 10, which the wall's
    // 17.8 by 10 sprite just fills at 16:9.
    object.AddComponent<engine::Camera>().OrthographicSize = layout::kCameraHalfHeight;
}

engine::Ref<sneaky::GameplayManager> BuildCoordinator(engine::World& world, const ContentData& data,
                                                      sneaky::GameState mode) {
    using layout::kEndObjects;
    using layout::kEndObjectSize;
    // The three end pictures share one place, size and order, so they would cover one another if
    // more than one were active.
    const int order = sorting::kEndObjects;
    auto& endByDetected = MakeHiddenPicture(world, "EndByDetected", "end_detected", kEndObjects,
                                            kEndObjectSize, order);
    auto& endHungryThirsty = MakeHiddenPicture(world, "EndHungryThirsty", "end_hungry_thirsty",
                                               kEndObjects, kEndObjectSize, order);
    auto& endByTimesUp = MakeHiddenPicture(world, "EndByTimesUp", "end_times_up", kEndObjects,
                                           kEndObjectSize, order);
    auto& marker = MakeHiddenPicture(world, "DetectedShowing", "detected_marker", {0, 0, 0},
                                     {1.2f, 1.2f}, sorting::kMarker);

    engine::GameObject& object = world.CreateObject("GameplayManager");
    object.SetTag("GameplayManager");
    auto& coordinator = object.AddComponent<sneaky::GameplayManager>();
    coordinator.DetectedShowing = marker;
    sneaky::EndGameManager& ending = AddEndGameManager(object, data, mode);
    ending.DetectedDirection = data.DetectedDirection;
    // The arguments go in the order detected, hungry or thirsty, times up. All three have the same
    // type, so the compiler would not notice a swap.
    ending.SetEndObjects(endByDetected, endHungryThirsty, endByTimesUp);
    auto& ramp = object.AddComponent<sneaky::HardLevelManager>();
    ramp.TimeReduceCurve = data.TimeReduceCurve;
    ramp.DogTimeReduceCurve = data.DogTimeReduceCurve;
    coordinator.HardLevelManager = ramp;
    coordinator.SupportingCharacterManager =
        object.AddComponent<sneaky::SupportingCharacterManager>();
    coordinator.InteractionManager = object.AddComponent<sneaky::InteractionManager>();
    // The coordinator gets no field for this one: BuildFood finds it with GetComponent on this
    // object, so it must stay here.
    object.AddComponent<sneaky::FoodManager>();
    coordinator.TimeScoreManager = object.AddComponent<sneaky::TimeScoreManager>();
    coordinator.ItemInitManager = object.AddComponent<sneaky::ItemInitManager>();
    coordinator.ResultSummaryManager = object.AddComponent<sneaky::ResultSummaryManager>();
    return coordinator;
}

// The room never moves: its sprites are static.
void BuildRoom(engine::World& world) {
    AddSprite(MakeObject(world, "Wall", {0.0f, 0.0f, 10.0f}),
              MakeSprite("classroom_wall", {17.8f, 10.0f}), sorting::kWall)
        .Static = true;
    AddSprite(MakeObject(world, "Board", layout::kBoard), MakeSprite("board", layout::kBoardSize),
              sorting::kBoard)
        .Static = true;
    engine::GameObject& desk = MakeObject(world, "Desk", layout::kDesk);
    AddSprite(desk, MakeSprite("desk", layout::kDeskSize), sorting::kDesk).Static = true;
    auto& top = desk.AddComponent<engine::BoxCollider2D>();
    // The collider matches the drawing, so food rests on the visible edge: the centre at -3.7 plus
    // half of 2.6 gives -2.4.
    top.Size = layout::kDeskSize;
    // Cake pieces collide with this layer alone; without it they would fall through the desk.
    top.Layers = collision::kDesk;
}

}  // namespace content
