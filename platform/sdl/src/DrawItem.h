#pragma once

#include <variant>

#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/Slider.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"

namespace platform::sdl {

/// One visible thing of the world and the sorting order it is drawn at.
struct DrawItem {
    using Drawable =
        std::variant<const engine::SpriteRenderer*, const engine::Image*, const engine::Text*,
                     const engine::Slider*, const engine::ParticleSystem*>;

    int SortingOrder = 0;
    Drawable What;
};

}  // namespace platform::sdl
