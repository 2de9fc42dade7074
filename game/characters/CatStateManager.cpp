/*
 * Builds the cat's states once and switches between them by pointer, so a state's fields survive
 * from one visit to the next.
 */
#include "game/characters/CatStateManager.h"

#include "game/characters/Cat.h"

namespace sneaky {

void CatStateManager::InitState(Cat& cat) {
    _cat = &cat;
    DrinkState = std::make_unique<CatDrinkState>(cat);
    EatState = std::make_unique<CatEatState>(cat);
    IdleState = std::make_unique<CatIdleState>(cat);
    CurrentState = IdleState.get();
}

void CatStateManager::ChangeState(CatBaseState& state) {
    if (!_cat->Enabled()) {
        return;
    }
    CurrentState->ExitState();
    // Set before the entry runs, so EnterState already sees itself as current.
    CurrentState = &state;
    CurrentState->EnterState();
}

}  // namespace sneaky
