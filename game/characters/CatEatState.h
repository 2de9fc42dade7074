#pragma once

#include "game/characters/CatBaseState.h"

namespace sneaky {

/// One bite: the whole gain at once, then eating for EatDelayTime, then idle.
class CatEatState : public CatBaseState {
public:
    using CatBaseState::CatBaseState;

    void EnterState() override;
    /// The meter step, then the bite timer.
    void UpdateState() override;
    void ExitState() override;

private:
    float _eatDelayCurrentTime = 0.0f;
};

}  // namespace sneaky
