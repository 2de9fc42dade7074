#pragma once

#include <memory>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Sprite.h"

namespace engine {

/// Draws a sprite at its object's transform. It is visible while it is active and enabled
/// (IsActiveAndEnabled()); a null sprite draws nothing.
class SpriteRenderer : public Component {
public:
    std::shared_ptr<const engine::Sprite> Sprite;
    /// Tint multiplied into the sprite's colours.
    engine::Color Color;
    /// Higher orders are drawn over lower ones.
    int SortingOrder = 0;
    /// Mirrors the sprite about its pivot's vertical line.
    bool FlipX = false;
    /// Neither moves nor changes while its scene runs (a wall, a board): a renderer may draw it
    /// from a picture made once, and makes that again if it does change after all.
    bool Static = false;
};

}  // namespace engine
