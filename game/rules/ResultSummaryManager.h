#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "game/flow/EndGameType.h"

namespace sneaky {

class GameplayManager;

/// Pays a finished game: turns its time score into money at the mode's rate, saves the money,
/// saves a new best score and sends it to the online leaderboard, and shows the money earned.
class ResultSummaryManager : public engine::Component {
public:
    /// The scene's coordinator; looked up on this object when created, if not set.
    engine::Ref<GameplayManager> _gameplayManager;
    /// Shows the money earned (after a rewarded ad, the increased amount).
    engine::Ref<engine::Text> _moneyText;

    /// Adds `money` to the saved money; when `bestTimeScore` beats the saved best score, saves
    /// it and uploads it in thousandths of a second. A `bestTimeScore` of 0 never does.
    void UploadResult(float bestTimeScore, std::int32_t money);
    /// The money label shows `money`.
    void UpdateMoneyText(std::int32_t money);
    /// The money the game earned, without any rewarded-ad bonus; 0 before the game ends.
    std::int32_t GetMoney() const { return _money; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    /// OnEndGame: converts the time score, whatever the cause.
    void EndGame(EndGameType endType);
    /// The saved new best is kept until the board has it, and sent when the player has a name.
    static void SendBest(float bestTimeScore);

    float _timeScore = 0.0f;
    std::int32_t _money = 0;
};

}  // namespace sneaky
