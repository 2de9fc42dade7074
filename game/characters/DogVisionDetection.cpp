/*
 * While food stays in the trigger, each call notifies the dog and then moves the marker onto the
 * food. SetDog must have supplied the dog before that.
 */
#include "game/characters/DogVisionDetection.h"

#include "engine/GameObject.h"
#include "game/characters/Dog.h"
#include "game/flow/GameplayManager.h"

namespace sneaky {

void DogVisionDetection::OnTriggerStay(engine::Collider2D& other) {
    engine::GameObject& seen = other.GetGameObject();
    if (!seen.CompareTag("Food")) {
        return;
    }
    _dog->Detected();
    _dog->GameplayManager->DetectedShowing->GetTransform().SetPosition(
        seen.GetTransform().Position());
}

}  // namespace sneaky
