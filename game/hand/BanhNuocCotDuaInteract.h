#pragma once

#include "engine/Collider2D.h"
#include "engine/Prefab.h"
#include "game/hand/Interactable.h"

namespace sneaky {

/// The cake tray: it stays in place, and each press while the paw touches it breaks off a new
/// cake piece under the paw. Its object carries the GraphicChangeSprite the pieces take their
/// look from.
class BanhNuocCotDuaInteract : public Interactable {
public:
    /// The template each new piece is a copy of (an object with a PieceOfBanh).
    void SetTemplate(engine::Prefab banhTemplate) { _banhTemplate = std::move(banhTemplate); }

    /// The tray step: the press step, then, when the paw touches the tray, a new piece.
    void Press() override;

    /// The tray's own report of a new contact must come before the paw's, which presses it:
    /// a piece is broken off only when the tray already knows the paw touches it.
    int ExecutionOrder() const override { return -1; }

protected:
    void OnTriggerBegin(engine::Collider2D& other) override;
    void OnTriggerEnd(engine::Collider2D& other) override;

private:
    void BreakOffPiece();

    engine::Prefab _banhTemplate;
};

}  // namespace sneaky
