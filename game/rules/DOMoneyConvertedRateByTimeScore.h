#pragma once

namespace sneaky {

/// How much money a second of time score earns, by mode.
struct DOMoneyConvertedRateByTimeScore {
    float StoryModeRate = 0.0f;
    float RankingModeRate = 0.0f;
};

}  // namespace sneaky
