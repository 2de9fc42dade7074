#include "game/ui/Tutorial.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"
#include "game/characters/Cat.h"
#include "game/characters/Dog.h"
#include "game/data/SettingsFile.h"
#include "game/flow/GameManager.h"

namespace sneaky {

namespace {

constexpr const char* kLearntKey = "TutorialDone";

float Eased(float f) {
    return f * f * (3.0f - 2.0f * f);
}

}  // namespace

void Tutorial::OnCreate() {
    _learnt = SettingsFile::ReadFlag(kLearntKey).value_or(false);
    _guide->SetActive(false);
    _lineCard->SetActive(false);
    _warningPointer->SetActive(false);
    GameManager& gameManager = *GameManager::Instance();
    gameManager.OnGameStart.Subscribe(*this, &Tutorial::GameStart);
    gameManager.OnEndGame.Subscribe(*this, &Tutorial::EndGame);
}

void Tutorial::OnDestroy() {
    GameManager& gameManager = *GameManager::Instance();
    gameManager.OnGameStart.Unsubscribe(*this, &Tutorial::GameStart);
    gameManager.OnEndGame.Unsubscribe(*this, &Tutorial::EndGame);
}

void Tutorial::GameStart() {
    if (_learnt) {
        return;
    }
    _showing = true;
    engine::Log("Tutorial shown");
    _guide->SetActive(true);
    ShowLine();
}

// The lesson stops with the game; not learnt, it shows again in the next one.
void Tutorial::EndGame(EndGameType) {
    _showing = false;
    _warningUp = false;
    _guide->SetActive(false);
    _lineCard->SetActive(false);
    _warningPointer->SetActive(false);
}

void Tutorial::Update() {
    if (!_showing) {
        return;
    }
    const CatStateManager& cat = *_cat->StateManager;
    _bitten = _bitten || cat.CurrentState == cat.EatState.get();
    _drunk = _drunk || cat.CurrentState == cat.DrinkState.get();
    WatchTheTeacher();
    if (_bitten && _drunk && _guide->ActiveSelf()) {
        _guide->SetActive(false);
        ShowLine();
    }
    if (_guide->ActiveSelf()) {
        MoveTheGuide();
    }
    if (_bitten && _drunk && _warningPointedOut && !_warningUp) {
        Finish();
    }
}

// The teacher's first warning is pointed out while it lasts, and never again.
void Tutorial::WatchTheTeacher() {
    const DogStateManager& dog = *_dog->StateManager;
    const bool warning = dog.CurrentState == dog.PrepareToTurnAroundState.get();
    if (warning && !_warningPointedOut) {
        _warningPointedOut = true;
        _warningUp = true;
        _warningPointer->SetActive(true);
        ShowLine();
    } else if (!warning && _warningUp) {
        _warningUp = false;
        _warningPointer->SetActive(false);
        ShowLine();
    }
}

// The warning while it lasts, else the lesson's line while the guide drags.
void Tutorial::ShowLine() {
    _lineCard->SetActive(_warningUp || _guide->ActiveSelf());
    _line->Value = _warningUp ? _warningText : _lessonText;
}

// The cake until the first bite, then the cup until the first drink: each drag eases from its
// start to the mouth, pauses there with nothing in the paw, and begins again.
void Tutorial::MoveTheGuide() {
    _sinceDragStart += GetWorld().GetTime().DeltaTime();
    if (_sinceDragStart >= _dragSeconds + _restSeconds) {
        _sinceDragStart = 0.0f;
    }
    const bool cake = !_bitten;
    const engine::Vector3 from = (cake ? _tray : _cup)->GetTransform().Position();
    const engine::Vector3 to = _mouth->GetTransform().Position();
    const float f = Eased(std::min(1.0f, _sinceDragStart / _dragSeconds));
    _guide->GetTransform().SetPosition(
        {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f, from.z});
    const bool carrying = _sinceDragStart < _dragSeconds;
    _guideCake->SetActive(carrying && cake);
    _guideCup->SetActive(carrying && !cake);
}

// Learnt once the cat has eaten and drunk and the warning has been seen.
void Tutorial::Finish() {
    _showing = false;
    _learnt = true;
    SettingsFile::WriteFlag(kLearntKey, true);
    engine::Log("Tutorial done");
}

}  // namespace sneaky
