#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/TextAlignment.h"

namespace engine {

/// A UI label; visible while active and enabled. On an object with a RectTransform under a
/// Canvas it is written in that rectangle on the canvas, centred vertically and aligned
/// horizontally by `Alignment`; otherwise at its object's transform in the world.
class Text : public Component {
public:
    using TextAlignment = engine::TextAlignment;

    std::string Value;
    engine::Color Color;
    /// Height of a line: world units in the world, canvas units on the canvas.
    float FontSize = 0.5f;
    TextAlignment Alignment = TextAlignment::Center;
    /// Canvas labels only: a line wider than the rectangle is cut and ends in an ellipsis.
    bool CutWithEllipsis = false;
    /// World labels only: above images, so a label on a button shows.
    int SortingOrder = 100;
};

}  // namespace engine
