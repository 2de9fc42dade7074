/*
 * Slides a panel's content and fades its backdrop as the panel is shown or hidden. LateUpdate
 * moves a linear openness between 0 and 1, and Apply eases it into position and alpha.
 */
#include "engine/PanelTransition.h"

#include <algorithm>

#include "engine/World.h"

namespace engine {

namespace {

float Eased(float f) {
    return f * f * (3.0f - 2.0f * f);
}

}  // namespace

void PanelTransition::OnDestroy() {
    if (Panel) {
        GetWorld().Ui().DrawWhileHidden(*Panel, false);
    }
}

void PanelTransition::LateUpdate() {
    if (!Panel) {
        return;
    }
    const bool shown = Panel->ActiveSelf();
    // The first pass snaps to the current state without animating and records the resting position
    // and alpha that Apply works from.
    if (!_settled) {
        _settled = true;
        _openness = shown ? 1.0f : 0.0f;
        _contentAt = Content->AnchoredPosition;
        _backdropAlpha = Backdrop ? Backdrop->Color.a : 1.0f;
    } else {
        const float step =
            Seconds > 0.0f ? GetWorld().GetTime().UnscaledDeltaTime() / Seconds : 1.0f;
        _openness = std::clamp(_openness + (shown ? step : -step), 0.0f, 1.0f);
    }
    // Keeps a hidden panel drawn until openness reaches 0, so its closing slide is seen.
    GetWorld().Ui().DrawWhileHidden(*Panel, !shown && _openness > 0.0f);
    Apply();
}

void PanelTransition::Apply() {
    const float e = Eased(_openness);
    Content->AnchoredPosition = {_contentAt.x, _contentAt.y - Slide * (1.0f - e)};
    if (Backdrop) {
        Backdrop->Color.a = _backdropAlpha * e;
    }
}

}  // namespace engine
