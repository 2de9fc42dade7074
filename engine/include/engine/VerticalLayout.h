#pragma once

#include "engine/Component.h"

namespace engine {

/// Stacks the active child rectangles of its object top-down, `Spacing` apart, inside its
/// padding; each keeps its own height. By default the children also take the layout's width
/// less the side padding, and the layout's height follows what it holds (as a scroll view's
/// content needs).
class VerticalLayout : public Component {
public:
    float Spacing = 0.0f;
    float PaddingTop = 0.0f;
    float PaddingBottom = 0.0f;
    float PaddingLeft = 0.0f;
    float PaddingRight = 0.0f;
    bool ControlChildWidth = true;
    bool FitHeight = true;

    /// Places the children now; the UI does it before every hit test and every drawing.
    void Arrange();
};

}  // namespace engine
