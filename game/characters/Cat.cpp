/*
 * Runs the cat by passing each frame's two steps to the current state, and ties its life to the
 * game manager's OnEndGame event.
 */
#include "game/characters/Cat.h"

#include "engine/World.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayManager.h"

namespace sneaky {

namespace {

constexpr float kStartMeterValue = 5.0f;

}  // namespace

void Cat::OnCreate() {
    // A coordinator assigned in the scene is kept; the tag lookup only fills an empty reference.
    if (!GameplayManager) {
        GameplayManager = sneaky::GameplayManager::FindByTag(*this);
    }
    StateManager = std::make_unique<CatStateManager>();
    StateManager->InitState(*this);
    EatValue = kStartMeterValue;
    DrinkValue = kStartMeterValue;
    GameManager::Instance()->OnEndGame.Subscribe(*this, &Cat::StopBehavior);
}

void Cat::Start() {
    // The meter step reads its drain through this reference, so it must be set before the first
    // Update.
    HardLevelManager = GameplayManager->HardLevelManager;
}

void Cat::Update() {
    StateManager->CurrentState->UpdateState();
}

void Cat::LateUpdate() {
    StateManager->CurrentState->LateUpdateState();
}

void Cat::OnDestroy() {
    GameManager::Instance()->OnEndGame.Unsubscribe(*this, &Cat::StopBehavior);
}

void Cat::StopBehavior(EndGameType) {
    // Idle has to come before disabling: ChangeState ignores a disabled cat, and the eating or
    // drinking sound and particles would never get their ExitState.
    StateManager->ChangeState(*StateManager->IdleState);
    SetEnabled(false);
}

void Cat::WarningValue(std::string_view type) {
    IconFor(type).SetActive(true);
}

void Cat::StopWarningValue(std::string_view type) {
    IconFor(type).SetActive(false);
}

engine::GameObject& Cat::IconFor(std::string_view type) const {
    return type == "Thirsty" ? *DrinkWarningIcon : *EatWarningIcon;
}

}  // namespace sneaky
