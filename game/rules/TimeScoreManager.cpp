/*
 * Adds up frame times into a score and writes the running total to the labels. The end event sets
 * a flag that freezes the total, and the next start event clears both.
 */
#include "game/rules/TimeScoreManager.h"

#include "engine/NumberFormat.h"
#include "engine/World.h"
#include "game/flow/GameManager.h"
#include "game/ui/UpdateText.h"

namespace sneaky {

void TimeScoreManager::OnCreate() {
    GameManager& gameManager = *GameManager::Instance();
    gameManager.OnGameStart.Subscribe(*this, &TimeScoreManager::GameStart);
    gameManager.OnEndGame.Subscribe(*this, &TimeScoreManager::GameEnd);
}

void TimeScoreManager::OnDestroy() {
    GameManager& gameManager = *GameManager::Instance();
    gameManager.OnGameStart.Unsubscribe(*this, &TimeScoreManager::GameStart);
    gameManager.OnEndGame.Unsubscribe(*this, &TimeScoreManager::GameEnd);
}

void TimeScoreManager::GameStart() {
    _isGameEnd = false;
    CurrentTimeScore = 0.0f;
}

void TimeScoreManager::GameEnd(EndGameType) {
    // The total is left as it stands, because ResultSummaryManager reads it in its own handler of
    // the same event.
    _isGameEnd = true;
}

void TimeScoreManager::Update() {
    if (_isGameEnd) {
        return;
    }
    CurrentTimeScore += GetWorld().GetTime().DeltaTime();
    UpdateText::UpdateManyTextForUI(_timeScoreTexts, engine::FormatNumber(CurrentTimeScore));
}

}  // namespace sneaky
