/*
 * Decides on each frame of interaction whether the cat drinks. BaseUpdate runs from the base
 * class's LateUpdate, after the object has followed the paw, and picks Drink or StopDrinking by
 * IsAtMouth. The object itself stays with the paw; only its first child, the visible cup, is moved
 * to the drinking point and back.
 */
#include "game/hand/TraSuaInteract.h"

#include <cmath>

#include "engine/GameObject.h"
#include "game/characters/Cat.h"
#include "game/hand/Hand.h"

namespace sneaky {

namespace {

// How near the paw must be to the drinking point, in world units (this distance counts).
constexpr float kDrinkingReach = 1.0f;

float Distance(engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace

void TraSuaInteract::BaseUpdate() {
    if (IsAtMouth()) {
        Drink();
    } else {
        StopDrinking();
    }
}

bool TraSuaInteract::IsAtMouth() const {
    const engine::Vector3 paw = Hand::Instance()->GetTransform().Position();
    const engine::Vector3 point = Cat->TraSuaPositionWhenDrinking->GetTransform().Position();
    // Reach is measured from the paw, not the cup: an offset of (0.5, 0.5) is about 0.71 away and
    // counts, (1, 1) is about 1.41 and does not.
    return _isHolding && _catHoldingTraSua && Distance(paw, point) <= kDrinkingReach;
}

void TraSuaInteract::Drink() {
    CupPart().SetPosition(Cat->TraSuaPositionWhenDrinking->GetTransform().Position());
    GetTransform().SetRotation(0.0f);
    CatStateManager& states = *Cat->StateManager;
    // Enters the drinking state once instead of again on every frame at the mouth.
    if (states.CurrentState != states.DrinkState.get()) {
        states.ChangeState(*states.DrinkState);
    }
}

void TraSuaInteract::StopDrinking() {
    CupPart().SetPosition(GetTransform().Position());
    CatStateManager& states = *Cat->StateManager;
    states.ChangeState(*states.IdleState);
    // A cup still carried but out of reach keeps the mouth open.
    if (_isHolding) {
        Cat->CatAnimator->OpenMouthAnimation();
    }
}

engine::Transform& TraSuaInteract::CupPart() const {
    const auto& children = GetTransform().Children();
    engine::Check(!children.empty(),
                  [this] { return GetGameObject().Name() + " has no cup part to move"; });
    return *children.front();
}

}  // namespace sneaky
