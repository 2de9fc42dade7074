/*
 * Maps a value from 0 to 1 to the place of a handle on its track and back; SetValue clamps the
 * value and reports real changes.
 */
#include "engine/Scrollbar.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace engine {

namespace {

Rect TrackOf(const Scrollbar& bar) {
    const auto* rect = bar.GetGameObject().GetComponent<RectTransform>();
    return rect ? rect->CanvasRect() : Rect{};
}

float HandleHeight(const Scrollbar& bar, const Rect& track) {
    return std::clamp(bar.Size, 0.0f, 1.0f) * track.height;
}

}  // namespace

void Scrollbar::SetValue(float value) {
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    // An unchanged value raises no event, so a listener that writes the same value back does not
    // loop.
    if (clamped == _value) {
        return;
    }
    _value = clamped;
    OnValueChanged.Invoke();
}

Rect Scrollbar::HandleRect() const {
    const Rect track = TrackOf(*this);
    const float height = HandleHeight(*this, track);
    // On a track 200 high, Size 0.25 gives a handle of 50 and a travel of 150, so value 0.5 puts
    // it 75 up.
    return {track.x, track.y + _value * (track.height - height), track.width, height};
}

float Scrollbar::ValueAt(float handleBottom) const {
    const Rect track = TrackOf(*this);
    const float travel = track.height - HandleHeight(*this, track);
    // The result may lie outside 0 to 1. A handle that fills the track cannot travel, so the
    // current value stands.
    return travel > 0.0f ? (handleBottom - track.y) / travel : _value;
}

}  // namespace engine
