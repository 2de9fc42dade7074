#pragma once

#include "game/characters/CatBaseState.h"

namespace sneaky {

/// Drinking while the milk tea is held at the drinking point: a sip every DrinkDelayTime, and no
/// thirst drain meanwhile. Lasts until something else changes the state.
class CatDrinkState : public CatBaseState {
public:
    using CatBaseState::CatBaseState;

    void EnterState() override;
    /// The meter step, then the sip timer.
    void UpdateState() override;
    void ExitState() override;

private:
    float _drinkDelayCurrentTime = 0.0f;
};

}  // namespace sneaky
