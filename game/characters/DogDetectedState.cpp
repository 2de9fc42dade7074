/*
 * Ends the game from its entry step: the pose is set first, then the event is raised.
 */
#include "game/characters/DogDetectedState.h"

#include "game/characters/Dog.h"
#include "game/flow/GameManager.h"

namespace sneaky {

void DogDetectedState::EnterState() {
    Dog.DogAnimator->DetectedAnimation();
    GameManager::Instance()->OnEndGame.Raise(EndGameType::BeingDetected);
}

}  // namespace sneaky
