#pragma once

#include "game/rules/EndGameManager.h"

namespace sneaky {

/// The ranking-mode end-of-game manager: the base behaviour, nothing added.
class EndGameByDetectedOrHungryThirstyManager : public EndGameManager {
public:
    void GameStart() override;
    void EndGame(EndGameType endType) override;
};

}  // namespace sneaky
