/*
 * Links an interactable to the end of the game and to the cat: the OnEndGame subscription made in
 * Start is undone in OnDestroy, and Press holds the steps shared by the derived kinds.
 */
#include "game/hand/Interactable.h"

#include "engine/GameObject.h"
#include "game/characters/Cat.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayManager.h"
#include "game/hand/Hand.h"
#include "game/hand/InteractionManager.h"

namespace sneaky {

void Interactable::Start() {
    GameManager::Instance()->OnEndGame.Subscribe(*this, &Interactable::EndGame);
}

void Interactable::OnDestroy() {
    GameManager::Instance()->OnEndGame.Unsubscribe(*this, &Interactable::EndGame);
}

void Interactable::Press() {
    Cat->GameplayManager->InteractionManager->InteractWith(*this);
    // An object at (3, 1) under a paw at (2, 1) stores (1, 0).
    _posDis = GetTransform().Position() - Hand::Instance()->GetTransform().Position();
    Cat->CatAnimator->OpenMouthAnimation();
}

}  // namespace sneaky
