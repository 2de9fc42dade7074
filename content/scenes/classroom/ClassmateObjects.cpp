/*
 * Builds the classmates from a table: each gets a place, two poses and a looping chatter clip.
 * BuildClassmates goes through the table twice, first to have all the clips prepared together and
 * then to make the objects that use them. The SupportingCharacter component goes on last, after
 * the animator and the audio source.
 */
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/classroom/ClassroomObjects.h"
#include "content/scenes/classroom/SceneParts.h"
#include "content/scenes/classroom/SortingOrder.h"
#include "content/sounds/SoundSynth.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "game/characters/SupportingCharacter.h"

namespace content {

namespace {

struct Classmate {
    const char* Name;
    const char* Art;  // "<Art>_chatter" and "<Art>_quiet"
    engine::Vector3 At;
    float ChatterLength;  // seconds of the chatter clip
};

// Spread over the room so that the chatter comes from all sides.
constexpr Classmate kClassmates[] = {
    {"Classmate Bao", "classmate_bao", {-6.2f, -0.4f, 0.0f}, 2.4f},
    {"Classmate Lan", "classmate_lan", {6.3f, -0.5f, 0.0f}, 2.9f},
    {"Classmate Minh", "classmate_minh", {-4.0f, 1.0f, 1.0f}, 3.3f},
    {"Classmate Vy", "classmate_vy", {0.6f, 1.1f, 1.0f}, 2.6f},
};

// Shared by both poses, so a classmate keeps its size when switching between them.
constexpr engine::Vector2 kClassmateSize{2.0f, 2.0f};

// The "isNoisy" flag starts as false, so a classmate begins in Quiet, the pose without a
// condition.
std::shared_ptr<const engine::AnimatorController> ChatterController(const Classmate& classmate) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter("isNoisy", false);
    const std::string art = classmate.Art;
    controller->AddPose(
        {"Chatter", MakeSprite(art + "_chatter", kClassmateSize), {{"isNoisy", true}}});
    controller->AddPose({"Quiet", MakeSprite(art + "_quiet", kClassmateSize), {}});
    return controller;
}

}  // namespace

void BuildClassmates(engine::World& world) {
    std::vector<ClipRequest> chatter;
    for (const Classmate& classmate : kClassmates) {
        // The clip's name and length must be the same here and in the SharedClip call below, or
        // the clip asked for is not the one prepared.
        chatter.push_back({std::string(classmate.Art) + "_chatter", classmate.ChatterLength});
    }
    PrepareSharedClips(chatter, world);
    for (const Classmate& classmate : kClassmates) {
        engine::GameObject& object = MakeObject(world, classmate.Name, classmate.At);
        object.SetTag("Supporting Character");
        AddSprite(object, nullptr, sorting::kClassmates);
        object.AddComponent<engine::Animator>().Controller = ChatterController(classmate);
        auto& chatter = object.AddComponent<engine::AudioSource>();
        // The lengths differ between classmates, so the loops drift apart: 2.4 and 2.9 seconds,
        // started together, line up again only after 69.6 seconds.
        chatter.Clip = SharedClip(std::string(classmate.Art) + "_chatter", classmate.ChatterLength);
        chatter.Loop = true;
        object.AddComponent<sneaky::SupportingCharacter>();
    }
}

}  // namespace content
