#pragma once

#include <memory>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Sprite.h"

namespace engine {

/// A UI picture; visible while active and enabled. Without a sprite it is a plain rectangle of
/// its colour. On an object with a RectTransform under a Canvas it fills that rectangle on the
/// canvas (the sprite stretched to it); otherwise it sits in the world at its object's transform.
class Image : public Component {
public:
    std::shared_ptr<const engine::Sprite> Sprite;
    engine::Color Color;
    /// World images only: UI draws over the scene's sprites by default. Canvas widgets draw in
    /// hierarchy order instead.
    int SortingOrder = 90;
    /// On the canvas: a press on it is the UI's and does nothing (a modal panel's backdrop); by
    /// default presses go through a picture.
    bool RaycastTarget = false;
};

}  // namespace engine
