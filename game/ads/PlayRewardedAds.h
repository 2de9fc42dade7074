#pragma once

#include "engine/Component.h"
#include "game/ads/RewardedType.h"

namespace sneaky {

/// Pays a completed rewarded ad, by the kind of reward last set, through the result manager of
/// the game being played.
class PlayRewardedAds : public engine::Component {
public:
    void SetRewardedType(RewardedType type) { _rewardedType = type; }
    /// add60Money credits 60 and shows the game's money + 60; doubleMoney credits the game's
    /// money once more and shows twice that. Outside a game there is nothing to pay into.
    void GetRewardedAds();
    RewardedType GetRewardedType() const { return _rewardedType; }

private:
    RewardedType _rewardedType = RewardedType::add60Money;
};

}  // namespace sneaky
