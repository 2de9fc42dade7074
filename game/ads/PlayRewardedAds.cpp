/*
 * Turns a completed rewarded ad into money for the running game, reached through the game manager
 * and its coordinator. Each reward uploads only the extra amount, then displays the new total.
 */
#include "game/ads/PlayRewardedAds.h"

#include "engine/World.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayManager.h"
#include "game/rules/ResultSummaryManager.h"

namespace sneaky {

namespace {

constexpr std::int32_t kAddedMoney = 60;

// A time score of 0 never beats the saved best, so the credit uploads nothing.
constexpr float kNoTimeScore = 0.0f;

}  // namespace

void PlayRewardedAds::GetRewardedAds() {
    const GameplayManager* coordinator = GameManager::Instance()->GameplayManager.Get();
    ResultSummaryManager* result = coordinator ? coordinator->ResultSummaryManager.Get() : nullptr;
    if (!result) {
        GetWorld().Log("Rewarded ad completed outside a game: no reward");
        return;
    }
    // Read once before the upload, so the credit and the displayed total start from the same
    // amount.
    const std::int32_t money = result->GetMoney();
    switch (_rewardedType) {
        case RewardedType::add60Money:
            result->UploadResult(kNoTimeScore, kAddedMoney);
            result->UpdateMoneyText(money + kAddedMoney);
            break;
        case RewardedType::doubleMoney:
            // With 150 earned, this credits another 150 and shows 300; add60Money would credit 60
            // and show 210.
            result->UploadResult(kNoTimeScore, money);
            result->UpdateMoneyText(2 * money);
            break;
    }
}

}  // namespace sneaky
