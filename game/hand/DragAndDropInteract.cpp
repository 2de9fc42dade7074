/*
 * Carries an object by writing its position each frame instead of pushing it with forces. Press
 * sets _isHolding, LateUpdate keeps the object at the paw's position plus the offset stored by the
 * base press, and Release hands it back to physics.
 */
#include "game/hand/DragAndDropInteract.h"

#include "engine/GameObject.h"
#include "game/characters/Cat.h"
#include "game/hand/Hand.h"

namespace sneaky {

void DragAndDropInteract::OnCreate() {
    _rb = GetGameObject().GetComponent<engine::Rigidbody2D>();
}

void DragAndDropInteract::Press() {
    Interactable::Press();
    _isHolding = true;
}

void DragAndDropInteract::Release() {
    // The paw releases whatever its trigger leaves, carried or not; without this test an object
    // that is not held would close the cat's mouth.
    if (!_isHolding) {
        return;
    }
    _isHolding = false;
    _rb->SetVelocity({0.0f, 0.0f});
    Cat->CatAnimator->CLoseMouthAnimation();
}

void DragAndDropInteract::EndGame(EndGameType endType) {
    if (endType == EndGameType::BeingDetected) {
        _rb->SetVelocity({0.0f, 0.0f});
        _rb->SetGravityScale(0.0f);
    }
}

void DragAndDropInteract::LateUpdate() {
    if (_isHolding) {
        // Clears the speed physics adds between frames, so none of it builds up while the object
        // is carried.
        _rb->SetVelocity({0.0f, 0.0f});
        GetTransform().SetPosition(Hand::Instance()->GetTransform().Position() + _posDis);
    }
    if (IsInteracting) {
        BaseUpdate();
    }
}

void DragAndDropInteract::OnTriggerBegin(engine::Collider2D& other) {
    const engine::GameObject& touched = other.GetGameObject();
    if (touched.CompareTag("Hand")) {
        IsCloseToHand = true;
    }
    if (touched.CompareTag("CatMouth")) {
        CatOnPress();
    }
}

void DragAndDropInteract::OnTriggerEnd(engine::Collider2D& other) {
    const engine::GameObject& touched = other.GetGameObject();
    if (touched.CompareTag("Hand")) {
        IsCloseToHand = false;
    }
    if (touched.CompareTag("CatMouth")) {
        CatOnRelease();
    }
}

}  // namespace sneaky
