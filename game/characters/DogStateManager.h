#pragma once

#include <memory>

#include "game/characters/DogBaseState.h"
#include "game/characters/DogDetectedState.h"
#include "game/characters/DogPrepareToTurnAroundState.h"
#include "game/characters/DogTeachingState.h"
#include "game/characters/DogTurnAroundState.h"

namespace sneaky {

/// The teacher's four-phase machine; one instance of each state for the teacher's whole life.
class DogStateManager {
public:
    DogBaseState* CurrentState = nullptr;
    std::unique_ptr<DogDetectedState> DetectedState;
    std::unique_ptr<DogTeachingState> TeachingState;
    std::unique_ptr<DogTurnAroundState> TurnAroundState;
    std::unique_ptr<DogPrepareToTurnAroundState> PrepareToTurnAroundState;

    /// Makes the states and enters teaching at once.
    void InitState(Dog& dog);
    /// Exit of the current state, then entry of `state`; ignored for the current state and
    /// once the teacher is stopped.
    void ChangeState(DogBaseState& state);

private:
    Dog* _dog = nullptr;
    std::unique_ptr<DogBaseState> _neutralState;
};

}  // namespace sneaky
