/*
 * Builds the teacher as two scene objects: a visible body that carries the behaviour and its
 * animation, and a separate trigger area for its sight. Three flags, all false at first, choose
 * which picture the body shows. The body is made first because the sight area has to be given the
 * behaviour it reports to. What comes back is a reference to that behaviour, the kind
 * BuildTutorial takes.
 */
#include <memory>

#include "content/scenes/classroom/ClassroomLayout.h"
#include "content/scenes/classroom/ClassroomObjects.h"
#include "content/scenes/classroom/SceneParts.h"
#include "content/scenes/classroom/SortingOrder.h"
#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "game/characters/DogVisionDetection.h"

namespace content {

namespace {

// Caught wins over facing, facing over the warning, and with no flag set the teacher writes.
std::shared_ptr<const engine::AnimatorController> TeacherController() {
    using layout::kTeacherSize;
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter("isTurnAround", false);
    controller->AddParameter("isPrepareToTurnAround", false);
    controller->AddParameter("isDetected", false);
    // The pose conditions don't exclude each other, so when two flags are set only the order of
    // these calls can rank them. Teaching has no condition and fits every state, so it must stay
    // last.
    controller->AddPose(
        {"Detected", MakeSprite("teacher_caught", kTeacherSize), {{"isDetected", true}}});
    controller->AddPose(
        {"TurnAround", MakeSprite("teacher_facing", kTeacherSize), {{"isTurnAround", true}}});
    controller->AddPose({"PrepareToTurnAround",
                         MakeSprite("teacher_prepare", kTeacherSize),
                         {{"isPrepareToTurnAround", true}}});
    controller->AddPose({"Teaching", MakeSprite("teacher_teaching", kTeacherSize), {}});
    return controller;
}

}  // namespace

engine::Ref<sneaky::Dog> BuildTeacher(engine::World& world, const ContentData& data,
                                      engine::Ref<sneaky::GameplayManager> coordinator,
                                      engine::Ref<sneaky::Cat> cat) {
    engine::GameObject& object = MakeObject(world, "Teacher", layout::kTeacher);
    // No sprite is given here because each pose in the controller brings its own.
    AddSprite(object, nullptr, sorting::kTeacher);
    object.AddComponent<engine::Animator>().Controller = TeacherController();
    object.AddComponent<sneaky::DogAnimator>();
    auto& dog = object.AddComponent<sneaky::Dog>();
    dog.GameplayManager = coordinator;
    dog.TeachingTime = data.DogTuning.TeachingTime;
    dog.PrepareToTurnAroundTime = data.DogTuning.PrepareToTurnAroundTime;
    dog.TurnAroundTime = data.DogTuning.TurnAroundTime;
    dog.Cat = cat;

    // No parent is passed, so this area is placed by the layout alone and doesn't hang on the
    // body's transform.
    engine::GameObject& vision = MakeObject(world, "TeacherVision", layout::kVision);
    auto& area = vision.AddComponent<engine::BoxCollider2D>();
    area.Size = layout::kVisionSize;
    area.IsTrigger = true;
    vision.AddComponent<sneaky::DogVisionDetection>().SetDog(dog);
    return dog;
}

}  // namespace content
