/*
 * Scrolls a content rectangle by a position from 0 to 1 and keeps an optional scrollbar in step.
 * While a scrollbar is attached its value is the position that counts; the view's own is used
 * without one.
 */
#include "engine/ScrollView.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scrollbar.h"

namespace engine {

namespace {

Rect ViewportOf(const ScrollView& view) {
    const auto* rect = view.GetGameObject().GetComponent<RectTransform>();
    return rect ? rect->CanvasRect() : Rect{};
}

}  // namespace

float ScrollView::VerticalNormalizedPosition() const {
    return VerticalScrollbar ? VerticalScrollbar->Value() : _position;
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
    _position = std::clamp(position, 0.0f, 1.0f);
    // The bar has to be set before Apply, which reads the position back from it.
    if (VerticalScrollbar) {
        VerticalScrollbar->SetValue(_position);
    }
    Apply();
}

void ScrollView::ScrollBy(float units) {
    const float range = ScrollableHeight();
    if (range > 0.0f) {
        // Units become a share of the hidden height: 30 units over a range of 300 move the
        // position by 0.1.
        SetVerticalNormalizedPosition(VerticalNormalizedPosition() + units / range);
    }
}

float ScrollView::ScrollableHeight() const {
    if (!Content) {
        return 0.0f;
    }
    return std::max(0.0f, Content->CanvasRect().height - ViewportOf(*this).height);
}

// The content's top edge sits at the viewport's top at position 1 and rises by the part that
// does not fit as the position goes to 0.
void ScrollView::Apply() {
    if (!Content) {
        return;
    }
    // Equal anchors take the parent's height out of the content's height, so the range must be
    // measured after this.
    Content->AnchorMin.y = 1.0f;
    Content->AnchorMax.y = 1.0f;
    Content->Pivot.y = 1.0f;
    const float range = ScrollableHeight();
    // Content 500 high in a viewport of 200 has a range of 300; position 0.25 raises it by 225,
    // and the bar's Size becomes 0.4.
    Content->AnchoredPosition.y = (1.0f - VerticalNormalizedPosition()) * range;
    if (VerticalScrollbar) {
        const float contentHeight = Content->CanvasRect().height;
        const float viewportHeight = ViewportOf(*this).height;
        VerticalScrollbar->Size =
            contentHeight > 0.0f ? std::min(1.0f, viewportHeight / contentHeight) : 1.0f;
    }
}

}  // namespace engine
