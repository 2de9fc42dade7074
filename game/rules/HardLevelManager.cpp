/*
 * Runs a clock that returns to zero at each game start and samples two curves with it every frame.
 */
#include "game/rules/HardLevelManager.h"

#include "engine/World.h"
#include "game/flow/GameManager.h"

namespace sneaky {

void HardLevelManager::OnCreate() {
    GameManager::Instance()->OnGameStart.Subscribe(*this, &HardLevelManager::GameStart);
}

void HardLevelManager::OnDestroy() {
    GameManager::Instance()->OnGameStart.Unsubscribe(*this, &HardLevelManager::GameStart);
}

void HardLevelManager::GameStart() {
    _currentTime = 0.0f;
}

void HardLevelManager::Update() {
    const float frameTime = GetWorld().GetTime().DeltaTime();
    _currentTime += frameTime;
    // Scaled to an amount for this frame: a curve value of 2 over a 0.02 frame gives 0.04. The dog
    // factor stays unscaled.
    ReduceTime = TimeReduceCurve.Evaluate(_currentTime) * frameTime;
    DogReduceTime = DogTimeReduceCurve.Evaluate(_currentTime);
}

}  // namespace sneaky
