/*
 * Stacks the active child rows from top to bottom by rewriting their anchors, pivots and offsets,
 * and can then fit its own height to them.
 */
#include "engine/VerticalLayout.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace engine {

// Each row hangs from the layout's top edge by its pivot's top, so its height is its own size.
void VerticalLayout::Arrange() {
    auto* own = GetGameObject().GetComponent<RectTransform>();
    if (!own) {
        return;
    }
    float offset = PaddingTop;
    bool first = true;
    for (Transform* child : GetTransform().Children()) {
        GameObject& row = child->Owner();
        auto* rect = row.GetComponent<RectTransform>();
        if (!row.IsLive() || !row.ActiveSelf() || !rect) {
            continue;
        }
        // Read before the anchors change, since the rectangle depends on them.
        const float height = rect->CanvasRect().height;
        offset += first ? 0.0f : Spacing;
        first = false;
        rect->AnchorMin.y = 1.0f;
        rect->AnchorMax.y = 1.0f;
        rect->Pivot.y = 1.0f;
        rect->SizeDelta.y = height;
        // With top padding 10, spacing 5 and a first row of 40, the second sits at -55.
        rect->AnchoredPosition.y = -offset;
        if (ControlChildWidth) {
            rect->AnchorMin.x = 0.0f;
            rect->AnchorMax.x = 1.0f;
            // Relative to the stretched width: paddings 10 and 20 give -30, and a pivot of 0.5
            // puts x at -5.
            rect->SizeDelta.x = -(PaddingLeft + PaddingRight);
            rect->AnchoredPosition.x = PaddingLeft + rect->Pivot.x * rect->SizeDelta.x;
        }
        offset += height;
    }
    if (FitHeight) {
        own->SetHeight(offset + PaddingBottom);
    }
}

}  // namespace engine
