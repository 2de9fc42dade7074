#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {

class RectTransform;
class Scrollbar;

/// A viewport on the canvas (its object's RectTransform) that clips its descendants and slides
/// its `Content` up and down: drawing and presses outside the viewport do not reach what it
/// holds. The content hangs from the viewport's top (the view sets its vertical anchors and
/// pivot to 1); a VerticalLayout on it makes its height follow its rows. The wheel over the view
/// or a drag inside it scroll it; with a `VerticalScrollbar`, the bar's value is the position.
class ScrollView : public Component {
public:
    Ref<RectTransform> Content;
    Ref<engine::Scrollbar> VerticalScrollbar;
    /// Canvas units one wheel notch moves the content.
    float WheelStep = 60.0f;

    /// 1 shows the top of the content, 0 its bottom.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    /// Moves the content by `units` canvas units; positive shows more of its top.
    void ScrollBy(float units);
    /// How far the content reaches past the viewport, in canvas units (0 when it fits).
    float ScrollableHeight() const;
    /// Places the content at the current position and sizes the scrollbar's handle.
    void Apply();

private:
    float _position = 1.0f;
};

}  // namespace engine
