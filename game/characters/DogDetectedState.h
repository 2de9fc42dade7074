#pragma once

#include "game/characters/DogBaseState.h"

namespace sneaky {

/// Caught: the teacher shows it and ends the game. Nothing leads out of it.
class DogDetectedState : public DogBaseState {
public:
    using DogBaseState::DogBaseState;

    /// The caught pose, then OnEndGame(BeingDetected).
    void EnterState() override;
    void ExitState() override {}
    void UpdateState() override {}
};

}  // namespace sneaky
