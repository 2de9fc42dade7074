#pragma once

#include "game/hand/DragAndDropInteract.h"

namespace sneaky {

/// The cup of milk tea: carried by the paw; held with the cup at the cat's mouth and the paw
/// near the drinking point, the cup is shown at that point and the cat drinks.
class TraSuaInteract : public DragAndDropInteract {
public:
    // Tra sua support
    /// True while the cup touches the cat's mouth.
    bool _catHoldingTraSua = false;

    void CatOnPress() override { _catHoldingTraSua = true; }
    void CatOnRelease() override { _catHoldingTraSua = false; }
    /// The drinking step, every frame while the cup is the interacting object.
    void BaseUpdate() override;

private:
    bool IsAtMouth() const;
    void Drink();
    void StopDrinking();
    engine::Transform& CupPart() const;
};

}  // namespace sneaky
