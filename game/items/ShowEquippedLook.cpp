/*
 * Asks the object's GraphicChangeSprite for its first sprite, once; if that entry is missing the
 * renderer keeps its sprite.
 */
#include "game/items/ShowEquippedLook.h"

#include "engine/Check.h"
#include "engine/GameObject.h"
#include "game/items/GraphicChangeSprite.h"

namespace sneaky {

void ShowEquippedLook::Start() {
    auto* graphic = GetGameObject().GetComponent<GraphicChangeSprite>();
    engine::Check(graphic != nullptr,
                  GetGameObject().Name() + ": ShowEquippedLook needs a GraphicChangeSprite");
    graphic->ChangeToSprite1();
}

}  // namespace sneaky
