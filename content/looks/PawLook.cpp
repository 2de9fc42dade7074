/*
 * Places the paw's sprite in one of three ways: on the desk until the first press, on the paw
 * while pressed, and on a straight slide home after a release. The press and release handlers
 * record the state and swap sprite and sorting order; LateUpdate reads that state each frame and
 * does the moving.
 */
#include "content/looks/PawLook.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace content {

void PawLook::Start() {
    Paw->OnPress.Subscribe(*this, &PawLook::Pressed);
    Paw->OnRelease.Subscribe(*this, &PawLook::Released);
    HandRenderer->Sprite = OpenSprite;
    HandRenderer->SortingOrder = RestingSortingOrder;
    GetTransform().SetPosition(RestingOnDesk);
}

void PawLook::OnDestroy() {
    if (Paw) {
        Paw->OnPress.Unsubscribe(*this, &PawLook::Pressed);
        Paw->OnRelease.Unsubscribe(*this, &PawLook::Released);
    }
}

void PawLook::Pressed() {
    _pressed = true;
    _pressedOnce = true;
    HandRenderer->Sprite = GripSprite;
    HandRenderer->SortingOrder = GripSortingOrder;
}

void PawLook::Released() {
    if (!_pressed) {
        return;  // taking control away releases an idle paw too
    }
    _pressed = false;
    // The slide starts where the look is now, grip offset included, so it does not jump on
    // release.
    _releasedAt = GetTransform().Position();
    _sinceRelease = 0.0f;
    HandRenderer->Sprite = OpenSprite;
    HandRenderer->SortingOrder = OpenSortingOrder;
}

void PawLook::LateUpdate() {
    if (_pressed && Paw) {
        GetTransform().SetPosition(Paw->GetTransform().Position() + GripOffset);
        return;
    }
    if (!_pressedOnce) {
        return;
    }
    _sinceRelease += GetWorld().GetTime().DeltaTime();
    // A ReturnSeconds of 0 or less goes home at once and avoids the division; with 0.2, a frame
    // 0.05 s after release gives f = 0.25.
    const float f = ReturnSeconds <= 0.0f ? 1.0f : std::min(1.0f, _sinceRelease / ReturnSeconds);
    if (f >= 1.0f) {
        GetTransform().SetPosition(Home);
        return;
    }
    const engine::Vector3 way = Home - _releasedAt;
    GetTransform().SetPosition(_releasedAt + engine::Vector3{way.x * f, way.y * f, way.z * f});
}

}  // namespace content
