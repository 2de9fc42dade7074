#include "game/flow/GameplayManager.h"

#include "game/flow/GameManager.h"
#include "game/rules/EndGameManager.h"

namespace sneaky {

void GameplayManager::OnCreate() {
    GameManager& gameManager = *GameManager::Instance();
    if (!gameManager.GameplayManager) {
        gameManager.GameplayManager = this;
    }
    EndGameManager = GetGameObject().GetComponent<sneaky::EndGameManager>();
}

void GameplayManager::Start() {
    GameManager::Instance()->OnGameStart.Raise();
}

}  // namespace sneaky
