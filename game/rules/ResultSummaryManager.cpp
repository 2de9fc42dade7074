#include "game/rules/ResultSummaryManager.h"

#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/NumberFormat.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayManager.h"
#include "game/leaderboard/HighScores.h"
#include "game/leaderboard/PendingBest.h"
#include "game/rules/TimeScoreManager.h"
#include "game/ui/UpdateText.h"

namespace sneaky {

namespace {

constexpr float kThousandthsPerSecond = 1000.0f;

// Truncated toward zero, as a cast does; a product out of range saturates instead of being
// undefined.
std::int32_t TruncateToInt(float value) {
    constexpr float kLimit = 2147483648.0f;  // 2^31, exact as a float
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= kLimit) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value < -kLimit) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

void ResultSummaryManager::OnCreate() {
    if (!_gameplayManager) {
        _gameplayManager = GetGameObject().GetComponent<GameplayManager>();
    }
    GameManager::Instance()->OnEndGame.Subscribe(*this, &ResultSummaryManager::EndGame);
}

void ResultSummaryManager::OnDestroy() {
    GameManager::Instance()->OnEndGame.Unsubscribe(*this, &ResultSummaryManager::EndGame);
}

void ResultSummaryManager::EndGame(EndGameType) {
    const GameManager& gameManager = *GameManager::Instance();
    _timeScore = _gameplayManager->TimeScoreManager->CurrentTimeScore;
    const auto& rates = gameManager.MoneyConvertedRateByTimeScore;
    const float rate = gameManager.GameState == GameState::RankingMode ? rates.RankingModeRate
                                                                       : rates.StoryModeRate;
    _money = TruncateToInt(rate * _timeScore);
    UploadResult(_timeScore, _money);
    UpdateMoneyText(_money);
}

void ResultSummaryManager::UploadResult(float bestTimeScore, std::int32_t money) {
    PlayerDataManager& playerData = *GameManager::Instance()->PlayerDataManager;
    playerData.AddMoney(money);
    // A best goes to the board only once it is saved: one that could not be is no new best.
    playerData.UpdateBestScore(bestTimeScore, [bestTimeScore](bool saved) {
        if (saved) {
            SendBest(bestTimeScore);
        }
    });
}

void ResultSummaryManager::SendBest(float bestTimeScore) {
    const PlayerDataJson record = GameManager::Instance()->PlayerDataManager->GetPlayerData();
    const std::int32_t score = TruncateToInt(bestTimeScore * kThousandthsPerSecond);
    // Kept before it is sent, so a failed upload or a closed game does not lose it.
    PendingBest::Keep(score);
    if (record.Name.empty()) {
        // The board refuses an empty name: the best waits for the player's name.
        return;
    }
    HighScores::UploadScore(record.Name, score);
}

void ResultSummaryManager::UpdateMoneyText(std::int32_t money) {
    UpdateText::UpdateTextForUI(*_moneyText, engine::FormatNumber(std::int64_t{money}));
}

}  // namespace sneaky
