/*
 * Gives the teacher's phases their two clocks: the difficulty pace and the frame time.
 */
#include "game/characters/DogBaseState.h"

#include "engine/World.h"
#include "game/characters/Dog.h"
#include "game/flow/GameplayManager.h"
#include "game/rules/HardLevelManager.h"

namespace sneaky {

float DogBaseState::DifficultyRate() const {
    // Looked up on every call, so a change in the ramp takes effect immediately.
    const HardLevelManager& ramp = *Dog.GameplayManager->HardLevelManager;
    return ramp.ReduceTime * ramp.DogReduceTime;
}

float DogBaseState::FrameTime() const {
    return Dog.GetWorld().GetTime().DeltaTime();
}

}  // namespace sneaky
