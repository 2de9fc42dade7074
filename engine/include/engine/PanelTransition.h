#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"

namespace engine {

/// Animates a panel as it is shown and hidden, over `Seconds` of real time, so that a frozen
/// game still animates its panels: shown, its content rises from `Slide` canvas units below
/// while its backdrop fades in; hidden, it goes on being drawn (taking no presses) as its content
/// sinks and its backdrop fades out. It watches the panel's active flag, so whoever shows or
/// hides the panel needs to know nothing of it; it belongs on an object that stays active (the
/// canvas), not on the panel. The panel's state when its scene starts is taken as it is; one
/// shown again while it closes turns back from where it was.
class PanelTransition : public Component {
public:
    Ref<GameObject> Panel;
    Ref<RectTransform> Content;
    Ref<Image> Backdrop;
    float Seconds = 0.15f;
    float Slide = 40.0f;

    /// Shown or showing: 1; hidden: 0; in between while it moves.
    float Openness() const { return _openness; }

protected:
    /// After the frame's handlers have shown or hidden the panel: moves it one frame along. The
    /// first one takes the panel as it is, and where its content rests and how opaque its
    /// backdrop is as the fully shown look.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Apply();

    Vector2 _contentAt;
    float _backdropAlpha = 1.0f;
    bool _settled = false;
    float _openness = 0.0f;
};

}  // namespace engine
