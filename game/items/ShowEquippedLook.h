#pragma once

#include "engine/Component.h"

namespace sneaky {

/// Shows the equipped look on its object: on its first frame it puts the first sprite of the
/// object's GraphicChangeSprite on the renderer. Created after the gameplay coordinator, its
/// first frame follows the coordinator's, which raised OnGameStart and so filled the holder.
class ShowEquippedLook : public engine::Component {
protected:
    /// Puts the look on; throws BrokenSceneError naming the object when it has no
    /// GraphicChangeSprite.
    void Start() override;
};

}  // namespace sneaky
