#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/TextAlignment.h"

namespace engine {

/// A UI label at its object's transform; visible while active and enabled.
class Text : public Component {
public:
    using TextAlignment = engine::TextAlignment;

    std::string Value;
    engine::Color Color;
    /// Height of a line in world units.
    float FontSize = 0.5f;
    TextAlignment Alignment = TextAlignment::Center;
    /// Above images, so a label on a button shows.
    int SortingOrder = 100;
};

}  // namespace engine
