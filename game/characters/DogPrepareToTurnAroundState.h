#pragma once

#include "game/characters/DogBaseState.h"

namespace sneaky {

/// The warning before the turn: still teaching (no detection), timed by plain game time.
class DogPrepareToTurnAroundState : public DogBaseState {
public:
    using DogBaseState::DogBaseState;

    void EnterState() override;
    void ExitState() override;
    /// Counts down by the frame time, unaffected by difficulty; then turns around.
    void UpdateState() override;
};

}  // namespace sneaky
