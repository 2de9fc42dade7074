/*
 * Counts a class time down each frame until the base class's end flag is set, and raises the
 * shared end event once none is left.
 */
#include "game/rules/EndGameByClassTimeManager.h"

#include <algorithm>

#include "engine/World.h"
#include "game/flow/GameManager.h"

namespace sneaky {

void EndGameByClassTimeManager::GameStart() {
    EndGameManager::GameStart();
    _classTime = _startClassTime;
}

void EndGameByClassTimeManager::EndGame(EndGameType endType) {
    EndGameManager::EndGame(endType);
}

void EndGameByClassTimeManager::Update() {
    if (_isCalledEndGame) {
        return;
    }
    if (_classTime > 0.0f) {
        // Clamped so the remaining time never goes negative: 0.01 left less a 0.02 frame gives 0,
        // and the next frame raises the event.
        _classTime = std::max(0.0f, _classTime - GetWorld().GetTime().DeltaTime());
    } else {
        GameManager::Instance()->OnEndGame.Raise(EndGameType::TimesUp);
    }
}

}  // namespace sneaky
