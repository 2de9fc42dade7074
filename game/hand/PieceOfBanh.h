#pragma once

#include "engine/Routine.h"
#include "game/hand/DragAndDropInteract.h"

namespace sneaky {

/// A piece of cake broken off the tray: carried by the paw, eaten in one bite when it touches
/// the cat's mouth, and gone on the next frame.
class PieceOfBanh : public DragAndDropInteract {
public:
    /// One bite, then the piece goes on the next frame.
    void CatOnPress() override;

private:
    engine::Routine DestroyInNextFrame();
};

}  // namespace sneaky
