#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Vector3.h"
#include "game/hand/Hand.h"

namespace content {

/// The paw as the player sees it. Until the first press it rests open on the desk, in sight, so
/// the player sees what they control. While pressed it sits on the paw, toes curled, in front of
/// what it carries, its arm reaching down behind the desk; let go, it opens and slides back down
/// behind the desk rather than hanging where it was let go.
class PawLook : public engine::Component {
public:
    engine::Ref<sneaky::Hand> Paw;
    engine::Ref<engine::SpriteRenderer> HandRenderer;
    std::shared_ptr<const engine::Sprite> GripSprite;
    std::shared_ptr<const engine::Sprite> OpenSprite;
    /// In front of the food while pressed; behind the desk once let go.
    int GripSortingOrder = 0;
    int OpenSortingOrder = 0;
    /// Where the look rests, hidden behind the desk, while the paw is not pressed.
    engine::Vector3 Home;
    /// Where it lies on the desk until the first press, drawn at `RestingSortingOrder`.
    engine::Vector3 RestingOnDesk;
    int RestingSortingOrder = 0;
    /// From the paw to the look while pressed: a little below, so the toes curl over the lower
    /// part of what is held and the rest of it shows.
    engine::Vector3 GripOffset;
    /// How long the slide back home takes.
    float ReturnSeconds = 0.2f;

protected:
    /// Listens to the paw's presses and releases, and lays the look on the desk.
    void Start() override;
    /// After the carried food has moved: on the paw while pressed, else on the way home.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Pressed();
    void Released();

    bool _pressed = false;
    bool _pressedOnce = false;
    engine::Vector3 _releasedAt;
    float _sinceRelease = 0.0f;
};

}  // namespace content
