#pragma once

#include "game/characters/DogBaseState.h"

namespace sneaky {

/// Writing on the board with the class chattering; detections are ignored.
class DogTeachingState : public DogBaseState {
public:
    using DogBaseState::DogBaseState;

    void EnterState() override;
    void ExitState() override {}
    /// Counts down by the difficulty rate; on the step that finds it run out, prepares to turn.
    void UpdateState() override;
};

}  // namespace sneaky
