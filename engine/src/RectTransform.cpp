/*
 * Works out rectangles on demand: a rect takes its area from the nearest ancestor that has a
 * RectTransform or Canvas, then places its anchors, size and pivot inside it. No result is cached,
 * so a changed field shows in the next query.
 */
#include "engine/RectTransform.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"

namespace engine {

void RectTransform::Stretch(float margin) {
    AnchorMin = {0.0f, 0.0f};
    AnchorMax = {1.0f, 1.0f};
    SizeDelta = {-2.0f * margin, -2.0f * margin};
    AnchoredPosition = {};
}

Rect RectTransform::CanvasRect() const {
    return Resolve(ParentRect());
}

Rect RectTransform::Resolve(const Rect& parent) const {
    const Vector2 low{parent.x + AnchorMin.x * parent.width,
                      parent.y + AnchorMin.y * parent.height};
    const Vector2 high{parent.x + AnchorMax.x * parent.width,
                       parent.y + AnchorMax.y * parent.height};
    // In a parent 800 wide at x 0, anchors 0 and 1 with SizeDelta.x -20 give a width of 780; with
    // pivot 0.5 the left edge lands at 400 - 390 = 10.
    const Vector2 size = high - low + SizeDelta;
    const Vector2 reference{low.x + (high.x - low.x) * Pivot.x, low.y + (high.y - low.y) * Pivot.y};
    const Vector2 pivotAt = reference + AnchoredPosition;
    return {pivotAt.x - Pivot.x * size.x, pivotAt.y - Pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::ParentRect() const {
    for (const Transform* at = GetTransform().Parent(); at; at = at->Parent()) {
        if (const auto* rect = at->Owner().GetComponent<RectTransform>()) {
            return rect->CanvasRect();
        }
        if (const auto* canvas = at->Owner().GetComponent<Canvas>()) {
            return canvas->CanvasRect();
        }
    }
    return {0.0f, 0.0f, Canvas::kReferenceSize.x, Canvas::kReferenceSize.y};
}

void RectTransform::SetHeight(float height) {
    // The anchor span stays as it is, so the missing difference goes into SizeDelta alone.
    SizeDelta.y += height - CanvasRect().height;
}

}  // namespace engine
