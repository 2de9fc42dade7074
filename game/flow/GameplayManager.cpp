#include "game/flow/GameplayManager.h"

#include "game/flow/GameManager.h"
#include "game/hand/Hand.h"
#include "game/rules/EndGameManager.h"

namespace sneaky {

void GameplayManager::OnCreate() {
    GameManager& gameManager = *GameManager::Instance();
    if (!gameManager.GameplayManager) {
        gameManager.GameplayManager = this;
    }
    EndGameManager = GetGameObject().GetComponent<sneaky::EndGameManager>();
    gameManager.OnGameStart.Subscribe(*this, &GameplayManager::GameStart);
}

void GameplayManager::OnDestroy() {
    GameManager::Instance()->OnGameStart.Unsubscribe(*this, &GameplayManager::GameStart);
}

void GameplayManager::GameStart() {
    Hand::Instance()->OnCanControl.Raise();
}

void GameplayManager::Start() {
    GameManager::Instance()->OnGameStart.Raise();
}

}  // namespace sneaky
