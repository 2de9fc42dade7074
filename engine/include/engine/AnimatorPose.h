#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Sprite.h"

namespace engine {

/// One pose of an animator controller: the sprite shown while every condition (a flag and the
/// value it must have) holds.
struct AnimatorPose {
    std::string Name;
    std::shared_ptr<const engine::Sprite> Sprite;
    std::vector<std::pair<std::string, bool>> Conditions;
};

}  // namespace engine
