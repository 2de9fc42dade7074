/*
 * On contact with the mouth, switches the cat to its eating state and starts a routine that
 * destroys the piece's object one frame later.
 */
#include "game/hand/PieceOfBanh.h"

#include "engine/World.h"
#include "game/characters/Cat.h"

namespace sneaky {

void PieceOfBanh::CatOnPress() {
    CatStateManager& states = *Cat->StateManager;
    states.ChangeState(*states.EatState);
    StartRoutine(DestroyInNextFrame());
}

engine::Routine PieceOfBanh::DestroyInNextFrame() {
    co_await engine::NextFrame();
    GetWorld().Destroy(GetGameObject());
}

}  // namespace sneaky
