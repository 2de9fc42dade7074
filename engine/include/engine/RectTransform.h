#pragma once

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"

namespace engine {

/// Puts its object on the canvas: a rectangle placed relative to the rectangle of the nearest
/// ancestor that has one (or the canvas itself), so it keeps its place whatever the parent's
/// size. Canvas units have y growing upwards; anchors and pivots are fractions of a size,
/// (0, 0) the bottom-left corner and (1, 1) the top-right one.
///
/// - `AnchorMin`/`AnchorMax`: where the rectangle's corners hang in the parent. Equal anchors
///   pin it to one point of the parent (its size stays `SizeDelta`); apart, it stretches with the
///   parent and `SizeDelta` is added to the anchors' span (negative: a margin inside it).
/// - `Pivot`: the rectangle's own point that `AnchoredPosition` places.
/// - `AnchoredPosition`: the pivot's offset from the anchors' reference point (the point at
///   `Pivot` between the two anchor points).
///
/// The object's Transform position plays no part in where a canvas widget is drawn.
class RectTransform : public Component {
public:
    Vector2 AnchorMin{0.5f, 0.5f};
    Vector2 AnchorMax{0.5f, 0.5f};
    Vector2 Pivot{0.5f, 0.5f};
    Vector2 SizeDelta{100.0f, 100.0f};
    Vector2 AnchoredPosition;

    /// Pins the rectangle at one point of its parent, with this size.
    void SetAnchor(Vector2 anchor) { AnchorMin = AnchorMax = anchor; }
    /// Fills the parent's rectangle, less `margin` on every side.
    void Stretch(float margin = 0.0f);

    /// Where this rectangle lies on the canvas now, through every parent rectangle.
    Rect CanvasRect() const;
    /// The rectangle on the canvas given the parent's rectangle.
    Rect Resolve(const Rect& parent) const;
    /// The rectangle this one is placed in: the nearest ancestor's rectangle, else its canvas.
    Rect ParentRect() const;
    /// Changes `SizeDelta` so that the resolved height becomes `height`.
    void SetHeight(float height);
};

}  // namespace engine
