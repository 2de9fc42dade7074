/*
 * Runs the phase in which the dog teaches: entry refills the timer and makes the class noisy, then
 * updates drain the timer until control passes to the preparation for turning.
 */
#include "game/characters/DogTeachingState.h"

#include "game/characters/Dog.h"
#include "game/characters/SupportingCharacterManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayManager.h"
#include "game/sound/SoundManager.h"

namespace sneaky {

void DogTeachingState::EnterState() {
    Dog.IsTeaching = true;
    Dog.CurrentTeachingTime = Dog.TeachingTime;
    Dog.DogAnimator->TeachingAnimation();
    SoundManager& sounds = *GameManager::Instance()->SoundManager;
    sounds.PlaySound(SFXType::classroomNoisy);
    sounds.StopPlaySound(SFXType::classroomSilence);
    Dog.GameplayManager->SupportingCharacterManager->ChangeAllCharactersToNoisyAnimation();
}

void DogTeachingState::UpdateState() {
    if (Dog.CurrentTeachingTime > 0.0f) {
        // With 1.0 left and a rate of 0.4, three updates leave 0.6, 0.2 and -0.2; the fourth
        // changes state.
        Dog.CurrentTeachingTime -= DifficultyRate();
    } else {
        Dog.StateManager->ChangeState(*Dog.StateManager->PrepareToTurnAroundState);
    }
}

}  // namespace sneaky
