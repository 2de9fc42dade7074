/*
 * Runs the teacher's current phase each frame and stops it when the game ends.
 */
#include "game/characters/Dog.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayManager.h"

namespace sneaky {

void Dog::OnCreate() {
    if (!GameplayManager) {
        GameplayManager = sneaky::GameplayManager::FindByTag(*this);
    }
    CurrentTeachingTime = TeachingTime;
    CurrentTurnAroundTime = TurnAroundTime;
    CurrentPrepareToTurnAroundTime = PrepareToTurnAroundTime;
    DogAnimator = GetGameObject().GetComponent<sneaky::DogAnimator>();
    StateManager = std::make_unique<DogStateManager>();
    // This enters teaching at once, so the counters and the animator are prepared first.
    StateManager->InitState(*this);
    GameManager::Instance()->OnEndGame.Subscribe(*this, &Dog::StopBehavior);
}

void Dog::Update() {
    StateManager->CurrentState->UpdateState();
}

void Dog::OnDestroy() {
    GameManager::Instance()->OnEndGame.Unsubscribe(*this, &Dog::StopBehavior);
}

void Dog::Detected() {
    if (IsTeaching) {
        return;
    }
    engine::Log("GAME LOSE");
    // Entering this state raises OnEndGame, which comes back to StopBehavior and disables the
    // teacher.
    StateManager->ChangeState(*StateManager->DetectedState);
}

void Dog::StopBehavior(EndGameType) {
    // No phase change here, unlike the cat, so the last pose stays.
    SetEnabled(false);
}

}  // namespace sneaky
