#pragma once

#include <memory>

#include "engine/Color.h"
#include "engine/Sprite.h"

namespace engine {

/// How a button shows in one of its states: its sprite tinted by the colour, stretched over the
/// button's rectangle, or a plain rectangle of the colour without a sprite.
struct ButtonLook {
    engine::Color Color;
    std::shared_ptr<const engine::Sprite> Sprite;
};

}  // namespace engine
