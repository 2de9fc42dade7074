/*
 * Takes the saved best score at creation, holds it through the game and, when the end-game UI
 * event fires, compares the time score with it to pick the title's text and colour. The
 * subscription made at creation is dropped at destruction.
 */
#include "game/ui/UIBestScoreShowing.h"

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "game/data/JsonWork.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayManager.h"
#include "game/rules/TimeScoreManager.h"

namespace sneaky {

namespace {

constexpr engine::Color kNewBestColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
constexpr engine::Color kOldBestColor{1.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

void UIBestScoreShowing::OnCreate() {
    // The result step saves a new best when the game ends, before this title is asked for.
    _bestScoreBeforeGame = JsonWork::ReadJsonPlayerData().BestScore;
    GameManager::Instance()->OnEndGameUI.Subscribe(*this,
                                                   &UIBestScoreShowing::UpdateBestScoreTitle);
}

void UIBestScoreShowing::OnDestroy() {
    GameManager::Instance()->OnEndGameUI.Unsubscribe(*this,
                                                     &UIBestScoreShowing::UpdateBestScoreTitle);
}

void UIBestScoreShowing::UpdateBestScoreTitle(EndGameType) {
    const float timeScore = _gameplayManager->TimeScoreManager->CurrentTimeScore;
    // Strictly greater: a game that only equals the old best, say 30 against 30, keeps the plain
    // title.
    _isNewBest = timeScore > _bestScoreBeforeGame;
    if (_isNewBest) {
        _title->Value = "you get NEW Best score: ";
        _title->Color = kNewBestColor;
    } else {
        _title->Value = "Best score: ";
        _title->Color = kOldBestColor;
    }
}

}  // namespace sneaky
