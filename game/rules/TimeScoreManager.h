#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "game/flow/EndGameType.h"

namespace sneaky {

/// The score: seconds of game time from the game's start to its end, shown on its labels.
class TimeScoreManager : public engine::Component {
public:
    /// Seconds survived; frozen at the end of the game, 0 before the start.
    float CurrentTimeScore = 0.0f;

    void SetTimeScoreTexts(std::vector<engine::Ref<engine::Text>> texts) {
        _timeScoreTexts = std::move(texts);
    }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    /// Counts the frame time and writes the score to the labels, until the game ends.
    void Update() override;

private:
    void GameStart();
    void GameEnd(EndGameType endType);

    bool _isGameEnd = false;
    std::vector<engine::Ref<engine::Text>> _timeScoreTexts;
};

}  // namespace sneaky
