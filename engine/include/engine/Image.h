#pragma once

#include <memory>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Sprite.h"

namespace engine {

/// A UI picture at its object's transform; visible while active and enabled. Without a sprite
/// it is a plain rectangle of its colour.
class Image : public Component {
public:
    std::shared_ptr<const engine::Sprite> Sprite;
    engine::Color Color;
    /// UI draws over the scene's sprites by default.
    int SortingOrder = 90;
};

}  // namespace engine
