/*
 * Opens a round and reacts to that opening. OnCreate subscribes GameStart to the game manager's
 * OnGameStart, and Start later raises that same event, so this component hears its own signal
 * together with the other subscribers. GameStart then gives the player control through the paw's
 * OnCanControl and hides the banner ad.
 */
#include "game/flow/GameplayManager.h"

#include "engine/World.h"

#include "game/ads/AdsManager.h"
#include "game/ads/BannerAdExample.h"
#include "game/flow/GameManager.h"
#include "game/hand/Hand.h"
#include "game/rules/EndGameManager.h"

namespace sneaky {

engine::Ref<GameplayManager> GameplayManager::FindByTag(const engine::Component& asking) {
    engine::GameObject* coordinator = asking.GetWorld().FindWithTag("GameplayManager");
    engine::Check(coordinator != nullptr,
                  asking.GetGameObject().Name() + " finds no object tagged GameplayManager");
    return coordinator->GetComponent<GameplayManager>();
}

void GameplayManager::OnCreate() {
    GameManager& gameManager = *GameManager::Instance();
    // An already registered coordinator keeps its place; a second one leaves the reference alone
    // but still subscribes GameStart below.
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
    // A scene made without the ads object (a test's) plays on without ads.
    if (AdsManager* ads = AdsManager::Instance().Get()) {
        ads->BannerAds->HideBannerAd();
    }
}

void GameplayManager::Start() {
    GameManager::Instance()->OnGameStart.Raise();
}

}  // namespace sneaky
