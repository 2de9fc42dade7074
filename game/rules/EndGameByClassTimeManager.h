#pragma once

#include "game/rules/EndGameManager.h"

namespace sneaky {

/// The story-mode end-of-game manager: the base behaviour plus the class time, which counts down
/// from each game's start and ends the game with TimesUp when it reaches 0.
class EndGameByClassTimeManager : public EndGameManager {
public:
    /// Length of the class in seconds of game time.
    float _startClassTime = 10.0f;

    /// The base's start, then the class time restarts.
    void GameStart() override;
    void EndGame(EndGameType endType) override;
    /// The remaining class time.
    float GetClassTimeCounting() const { return _classTime; }

protected:
    /// Counts the class time down while the game runs; on the frame that finds it at 0, ends the
    /// game with TimesUp.
    void Update() override;

private:
    float _classTime = 0.0f;
};

}  // namespace sneaky
