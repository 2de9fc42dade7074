/*
 * Passes both game events straight on to the base class, whose ending sequence applies unchanged.
 */
#include "game/rules/EndGameByDetectedOrHungryThirstyManager.h"

namespace sneaky {

void EndGameByDetectedOrHungryThirstyManager::GameStart() {
    EndGameManager::GameStart();
}

void EndGameByDetectedOrHungryThirstyManager::EndGame(EndGameType endType) {
    EndGameManager::EndGame(endType);
}

}  // namespace sneaky
