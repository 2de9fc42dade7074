/*
 * Gives the player a warning, by sound and pose, before the teacher turns, then moves on to the
 * turn.
 */
#include "game/characters/DogPrepareToTurnAroundState.h"

#include "game/characters/Dog.h"
#include "game/flow/GameManager.h"
#include "game/sound/SoundManager.h"

namespace sneaky {

void DogPrepareToTurnAroundState::EnterState() {
    // The counter lives on the teacher and is used up by each warning, so every entry refills it.
    Dog.CurrentPrepareToTurnAroundTime = Dog.PrepareToTurnAroundTime;
    GameManager::Instance()->SoundManager->PlaySound(SFXType::dogPrepareToTurn);
    Dog.DogAnimator->PrepareToTurnAroundAnimation();
}

void DogPrepareToTurnAroundState::ExitState() {
    GameManager::Instance()->SoundManager->StopPlaySound(SFXType::dogPrepareToTurn);
}

void DogPrepareToTurnAroundState::UpdateState() {
    if (Dog.CurrentPrepareToTurnAroundTime > 0.0f) {
        // Counts plain frame time rather than DifficultyRate, so the ramp does not shorten the
        // warning.
        Dog.CurrentPrepareToTurnAroundTime -= FrameTime();
    } else {
        Dog.StateManager->ChangeState(*Dog.StateManager->TurnAroundState);
    }
}

}  // namespace sneaky
