/*
 * Runs the phase in which the dog faces the class: entry clears the teaching flag, refills the
 * timer, silences the class and interrupts an eating cat. Updates then drain the timer and hand
 * control back to teaching, which sets the flag again.
 */
#include "game/characters/DogTurnAroundState.h"

#include "game/characters/Cat.h"
#include "game/characters/Dog.h"
#include "game/characters/SupportingCharacterManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayManager.h"
#include "game/sound/SoundManager.h"

namespace sneaky {

void DogTurnAroundState::EnterState() {
    Dog.IsTeaching = false;
    Dog.CurrentTurnAroundTime = Dog.TurnAroundTime;
    Dog.DogAnimator->TurnAroundAnimation();
    SoundManager& sounds = *GameManager::Instance()->SoundManager;
    sounds.PlaySound(SFXType::dogTurning);
    sounds.PlaySound(SFXType::classroomSilence);
    sounds.StopPlaySound(SFXType::classroomNoisy);
    Dog.GameplayManager->SupportingCharacterManager->ChangeAllCharactersToSilenceAnimation();
    CatStateManager& cat = *Dog.Cat->StateManager;
    // States are compared by address, so a cat in any state other than eating is left as it is.
    if (cat.CurrentState == cat.EatState.get()) {
        cat.ChangeState(*cat.IdleState);
    }
}

void DogTurnAroundState::UpdateState() {
    if (Dog.CurrentTurnAroundTime > 0.0f) {
        Dog.CurrentTurnAroundTime -= DifficultyRate();
    } else {
        Dog.StateManager->ChangeState(*Dog.StateManager->TeachingState);
    }
}

}  // namespace sneaky
