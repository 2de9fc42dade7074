/*
 * Gathers the tagged classmates once at creation and passes each noisy or silent switch to all of
 * them. Objects tagged later are not picked up.
 */
#include "game/characters/SupportingCharacterManager.h"

#include "engine/World.h"

namespace sneaky {

void SupportingCharacterManager::OnCreate() {
    const auto found = GetWorld().FindGameObjectsWithTag("Supporting Character");
    // Running OnCreate again rebuilds the list instead of adding duplicates.
    _characters.clear();
    for (engine::GameObject* object : found) {
        auto* character = object->GetComponent<SupportingCharacter>();
        engine::Check(character != nullptr, object->Name() +
                                                " is tagged \"Supporting Character\" "
                                                "but has no SupportingCharacter");
        _characters.emplace_back(character);
    }
}

void SupportingCharacterManager::Start() {
    // Left until Start because each classmate needs its own OnCreate to have found its animator
    // and sound.
    ChangeAllCharactersToNoisyAnimation();
}

void SupportingCharacterManager::ChangeAllCharactersToNoisyAnimation() {
    for (const auto& character : _characters) {
        character->NoisyAnimation();
    }
}

void SupportingCharacterManager::ChangeAllCharactersToSilenceAnimation() {
    for (const auto& character : _characters) {
        character->SilenceAnimation();
    }
}

}  // namespace sneaky
