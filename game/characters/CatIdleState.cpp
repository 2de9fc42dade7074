/*
 * Resets the pose on entry and leaves the per-frame work to the base state.
 */
#include "game/characters/CatIdleState.h"

#include "game/characters/Cat.h"

namespace sneaky {

void CatIdleState::EnterState() {
    Cat.CatAnimator->IdleAnimation();
}

}  // namespace sneaky
