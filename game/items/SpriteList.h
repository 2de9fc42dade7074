#pragma once

#include <memory>
#include <vector>

#include "engine/Sprite.h"

namespace sneaky {

/// Sprites of a look, in order; an empty entry is nullptr.
using SpriteList = std::vector<std::shared_ptr<const engine::Sprite>>;

}  // namespace sneaky
