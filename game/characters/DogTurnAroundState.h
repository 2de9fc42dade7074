#pragma once

#include "game/characters/DogBaseState.h"

namespace sneaky {

/// Facing the class: the class falls silent, an eating cat stops, food in view is seen.
class DogTurnAroundState : public DogBaseState {
public:
    using DogBaseState::DogBaseState;

    void EnterState() override;
    void ExitState() override {}
    /// Counts down by the difficulty rate; then back to teaching.
    void UpdateState() override;
};

}  // namespace sneaky
