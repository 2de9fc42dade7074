#pragma once

#include "engine/Component.h"

namespace sneaky {

/// Loads scenes by build index; bound to on-screen controls in scene data.
class SceneChangeManager : public engine::Component {
public:
    /// Replaces the current scene with scene `number` at the start of the next frame.
    void ChangeScene(int number);
};

}  // namespace sneaky
