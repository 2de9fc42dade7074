/*
 * Keeps one object per phase alive and moves between them by running the old one's exit before the
 * new one's entry. InitState must run first, because ChangeState dereferences both the dog and the
 * current state.
 */
#include "game/characters/DogStateManager.h"

#include "game/characters/Dog.h"

namespace sneaky {

void DogStateManager::InitState(Dog& dog) {
    _dog = &dog;
    _neutralState = std::make_unique<DogBaseState>(dog);
    // A plain base state is current at first, so the change to teaching below has something to
    // exit.
    CurrentState = _neutralState.get();
    DetectedState = std::make_unique<DogDetectedState>(dog);
    TeachingState = std::make_unique<DogTeachingState>(dog);
    TurnAroundState = std::make_unique<DogTurnAroundState>(dog);
    PrepareToTurnAroundState = std::make_unique<DogPrepareToTurnAroundState>(dog);
    ChangeState(*TeachingState);
}

void DogStateManager::ChangeState(DogBaseState& state) {
    if (&state == CurrentState || !_dog->Enabled()) {
        return;
    }
    CurrentState->ExitState();
    CurrentState = &state;
    CurrentState->EnterState();
}

}  // namespace sneaky
