/*
 * Turns the game's start and end events into an ending sequence. The start handler clears a flag
 * and hides the ending's objects; the first end event sets the flag and starts a routine that
 * waits, shows the object for the cause and then raises the UI event. The end objects must be set
 * before the first start event, because that handler already uses them.
 */
#include "game/rules/EndGameManager.h"

#include "engine/Transform.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayManager.h"
#include "game/sound/SoundManager.h"

namespace sneaky {

namespace {

constexpr float kEndingDelaySeconds = 2.0f;

void Hide(const engine::Ref<engine::GameObject>& object) {
    object->SetActive(false);
}

}  // namespace

void EndGameManager::SetEndObjects(engine::Ref<engine::GameObject> endByDetected,
                                   engine::Ref<engine::GameObject> endHungryThirsty,
                                   engine::Ref<engine::GameObject> endByTimesUpScene) {
    _endByDetected = std::move(endByDetected);
    _endHungryThirsty = std::move(endHungryThirsty);
    _endByTimesUpScene = std::move(endByTimesUpScene);
}

void EndGameManager::OnCreate() {
    if (!_gameplayManager) {
        _gameplayManager = GetGameObject().GetComponent<GameplayManager>();
    }
    GameManager& gameManager = *GameManager::Instance();
    // A pointer to a virtual member calls the override, so subclasses get their own GameStart and
    // EndGame run without subscribing again.
    gameManager.OnGameStart.Subscribe(*this, &EndGameManager::GameStart);
    gameManager.OnEndGame.Subscribe(*this, &EndGameManager::EndGame);
}

void EndGameManager::OnDestroy() {
    GameManager& gameManager = *GameManager::Instance();
    gameManager.OnGameStart.Unsubscribe(*this, &EndGameManager::GameStart);
    gameManager.OnEndGame.Unsubscribe(*this, &EndGameManager::EndGame);
}

void EndGameManager::GameStart() {
    _isCalledEndGame = false;
    Hide(_endByDetected);
    Hide(_endHungryThirsty);
    Hide(_endByTimesUpScene);
    Hide(_gameplayManager->DetectedShowing);
}

void EndGameManager::EndGame(EndGameType endType) {
    if (_isCalledEndGame) {
        return;
    }
    // Set before the routine starts, so a second cause during the wait, say TimesUp one second
    // after BeingDetected, returns above instead of starting another ending.
    _isCalledEndGame = true;
    StartRoutine(EndGameRoutine(endType));
}

engine::Routine EndGameManager::EndGameRoutine(EndGameType endType) {
    SoundManager& sounds = *GameManager::Instance()->SoundManager;
    // Detection alone gets an immediate reaction, the bark and the marker; the other causes show
    // nothing until the wait is over.
    if (endType == EndGameType::BeingDetected) {
        sounds.PlaySound(SFXType::dogBark);
        engine::GameObject& marker = *_gameplayManager->DetectedShowing;
        marker.SetActive(true);
        marker.GetTransform().SetPosition({DetectedDirection.x, DetectedDirection.y, 0.0f});
    }
    co_await engine::WaitForSeconds(kEndingDelaySeconds);
    // The end object is activated before the event is raised, so it is already showing when the
    // UI's listeners run.
    ShowEnding(endType);
    GameManager::Instance()->OnEndGameUI.Raise(endType);
}

void EndGameManager::ShowEnding(EndGameType endType) {
    SoundManager& sounds = *GameManager::Instance()->SoundManager;
    switch (endType) {
        case EndGameType::TimesUp:
            sounds.PlaySound(SFXType::endByTimesUp);
            _endByTimesUpScene->SetActive(true);
            break;
        case EndGameType::BeingDetected:
            sounds.PlaySound(SFXType::endByBeingDetected);
            _endByDetected->SetActive(true);
            break;
        case EndGameType::HungryOrThirsty:
            sounds.PlaySound(SFXType::endByHungryOrThirsty);
            _endHungryThirsty->SetActive(true);
            break;
    }
}

}  // namespace sneaky
