/*
 * Moves the paw with the pointer and passes its trigger contacts on to interactables. Performed
 * input actions raise OnPress and OnRelease, whose handlers in this class switch the trigger and
 * the following on and off. Contacts then arrive in OnTriggerBegin and OnTriggerEnd, which call
 * the touched object's Press and Release. Control is a flag set through OnCanControl and
 * OnCannotControl and applied to the actions by Update.
 */
#include "game/hand/Hand.h"

#include "engine/Camera.h"
#include "engine/Physics2D.h"
#include "engine/World.h"
#include "game/flow/GameManager.h"
#include "game/hand/Interactable.h"
#include "game/hand/PieceOfBanh.h"
#include "game/hand/TraSuaInteract.h"

namespace sneaky {

engine::Ref<Hand>& Hand::Instance() {
    return engine::World::Current().Instance<Hand>();
}

void Hand::OnCreate() {
    if (Instance()) {
        // A copy: its object goes at the end of the frame, and nothing it would subscribe
        // could outlive that.
        GetWorld().Destroy(GetGameObject());
        return;
    }
    Instance() = this;
    _input = std::make_unique<InputSystem>();
    _renderer = GetGameObject().GetComponent<engine::SpriteRenderer>();
    _renderer->SetEnabled(false);
    _collider = GetGameObject().GetComponent<engine::Collider2D>();
    _collider->SetEnabled(false);
    OnPress.Subscribe(*this, &Hand::Press);
    OnRelease.Subscribe(*this, &Hand::Release);
    OnCannotControl.Subscribe(*this, &Hand::CannotControl);
    OnCanControl.Subscribe(*this, &Hand::CanControl);
    GameManager::Instance()->OnEndGame.Subscribe(*this, &Hand::StopAllowPlayerController);
}

void Hand::OnEnable() {
    // Opens the actions whatever the control flag says; the next Update sets them by
    // _isCanControl.
    SetActionsEnabled(true);
    _input->Player().Press().Performed.Subscribe(*this, &Hand::PressPerformed);
    _input->Player().Release().Performed.Subscribe(*this, &Hand::ReleasePerformed);
}

void Hand::OnDisable() {
    SetActionsEnabled(false);
    _input->Player().Press().Performed.Unsubscribe(*this, &Hand::PressPerformed);
    _input->Player().Release().Performed.Unsubscribe(*this, &Hand::ReleasePerformed);
}

void Hand::OnDestroy() {
    OnPress.Unsubscribe(*this, &Hand::Press);
    OnRelease.Unsubscribe(*this, &Hand::Release);
    OnCannotControl.Unsubscribe(*this, &Hand::CannotControl);
    OnCanControl.Unsubscribe(*this, &Hand::CanControl);
    GameManager::Instance()->OnEndGame.Unsubscribe(*this, &Hand::StopAllowPlayerController);
}

void Hand::Update() {
    // With 40 steps counted at the press, 40 > 40 keeps the paw still; after one more step 41 > 40
    // lets it follow the pointer.
    if (_isMovingHandByHolding && GetWorld().Physics().StepCount() > _stepsBeforePress) {
        HandMovement();
    }
    SetActionsEnabled(_isCanControl);
}

void Hand::SetActionsEnabled(bool enabled) {
    for (engine::InputAction* action : {&_input->Player().Press(), &_input->Player().Release()}) {
        if (enabled) {
            action->Enable();
        } else {
            action->Disable();
        }
    }
}

void Hand::PressPerformed(const engine::InputAction::CallbackContext&) {
    OnPress.Raise();
}

void Hand::ReleasePerformed(const engine::InputAction::CallbackContext&) {
    OnRelease.Raise();
}

void Hand::Press() {
    // Arms the press again after an earlier one was used up. Nothing is pressed here: that waits
    // for the trigger to report a contact.
    _isActivateTrigger = true;
    _collider->SetEnabled(true);
    _isMovingHandByHolding = true;
    _stepsBeforePress = GetWorld().Physics().StepCount();
    HandMovement();
}

void Hand::Release() {
    _collider->SetEnabled(false);
    _isMovingHandByHolding = false;
}

void Hand::CanControl() {
    _isCanControl = true;
}

void Hand::CannotControl() {
    _isCanControl = false;
    // Closed actions no longer report the pointer coming up, so a press still in progress is ended
    // here; otherwise the paw would go on following the pointer.
    OnRelease.Raise();
}

void Hand::StopAllowPlayerController(EndGameType) {
    OnCannotControl.Raise();
}

void Hand::HandMovement() {
    const engine::Vector2 pointer = GetWorld().Input().PointerScreenPosition();
    const engine::Camera* camera = engine::Camera::Main(GetWorld());
    engine::Check(camera != nullptr, "the paw needs a camera tagged MainCamera");
    const engine::Vector3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
    // Only x and y come from the camera; z is fixed at 0 so the paw stays in one plane.
    GetTransform().SetPosition({world.x, world.y, 0.0f});
}

void Hand::OnTriggerBegin(engine::Collider2D& other) {
    engine::GameObject& object = other.GetGameObject();
    Interactable* touched = object.GetComponent<Interactable>();
    // The flag is read before it is cleared below, so the object that uses up the press is itself
    // still pressed. Touching the tray leaves the flag set, so a new piece touched next is pressed
    // too; after that piece, further contacts are ignored until the next press.
    if (touched && _isActivateTrigger) {
        touched->Press();
    }
    // Taking a piece of cake or the milk tea uses up the press; the tray does not.
    if (object.GetComponent<PieceOfBanh>() || object.GetComponent<TraSuaInteract>()) {
        _isActivateTrigger = false;
    }
}

void Hand::OnTriggerEnd(engine::Collider2D& other) {
    if (Interactable* touched = other.GetGameObject().GetComponent<Interactable>()) {
        touched->Release();
    }
}

}  // namespace sneaky
