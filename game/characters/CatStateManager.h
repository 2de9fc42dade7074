#pragma once

#include <memory>

#include "game/characters/CatBaseState.h"
#include "game/characters/CatDrinkState.h"
#include "game/characters/CatEatState.h"
#include "game/characters/CatIdleState.h"

namespace sneaky {

/// The cat's state machine: one instance of each state, made once and reused.
class CatStateManager {
public:
    CatBaseState* CurrentState = nullptr;
    std::unique_ptr<CatIdleState> IdleState;
    std::unique_ptr<CatDrinkState> DrinkState;
    std::unique_ptr<CatEatState> EatState;

    /// Makes the states and starts in idle without running its entry.
    void InitState(Cat& cat);
    /// Exit of the current state, then entry of `state` (even when it is the current one);
    /// refused once the cat is stopped.
    void ChangeState(CatBaseState& state);

private:
    Cat* _cat = nullptr;
};

}  // namespace sneaky
