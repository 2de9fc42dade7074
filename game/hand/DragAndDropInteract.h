#pragma once

#include "engine/Collider2D.h"
#include "engine/Ref.h"
#include "engine/Rigidbody2D.h"
#include "game/hand/Interactable.h"

namespace sneaky {

/// An interactable the paw can carry: it follows the paw at its pick-up offset, falls under
/// physics when let go, and freezes where it is when the teacher catches the player.
class DragAndDropInteract : public Interactable {
public:
    /// The press step, then carrying.
    void Press() override;
    /// Lets go: the object moves by physics again and the cat closes its mouth.
    void Release() override;
    /// Caught by the teacher: no velocity, no gravity.
    void EndGame(EndGameType endType) override;
    /// Runs every frame after all per-frame steps while this is the interacting object.
    virtual void BaseUpdate() {}

protected:
    /// Finds the object's own rigid body.
    void OnCreate() override;
    /// Follows the paw while carried, then BaseUpdate while interacting.
    void LateUpdate() override;
    void OnTriggerBegin(engine::Collider2D& other) override;
    void OnTriggerEnd(engine::Collider2D& other) override;

    engine::Ref<engine::Rigidbody2D> _rb;
};

}  // namespace sneaky
