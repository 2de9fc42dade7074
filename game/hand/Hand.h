#pragma once

#include <memory>

#include "engine/Collider2D.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/InputAction.h"
#include "engine/Ref.h"
#include "engine/SpriteRenderer.h"
#include "game/flow/EndGameType.h"
#include "game/input/InputSystem.h"

namespace sneaky {

/// The cat's paw as the player moves it: follows the pointer while pressed, with a trigger that
/// presses the interactables it touches. Control is given at game start and taken at its end.
class Hand : public engine::Component {
public:
    /// The one paw of the running scene.
    static engine::Ref<Hand>& Instance();

    /// The pointer went down (while controllable).
    engine::Event<> OnPress;
    /// The pointer came up (while controllable), or control was taken away.
    engine::Event<> OnRelease;
    /// Takes control away.
    engine::Event<> OnCannotControl;
    /// Gives control.
    engine::Event<> OnCanControl;

protected:
    /// Registers as Instance (a copy removes its own object instead), makes the input actions,
    /// hides the paw's own sprite, switches its trigger off and subscribes the handlers.
    void OnCreate() override;
    /// Enables the actions and attaches the press and release callbacks.
    void OnEnable() override;
    /// Disables the actions and detaches the very callbacks attached on enable.
    void OnDisable() override;
    /// Follows the pointer while pressed (once a physics step has seen the paw where it was
    /// pressed), then opens or closes the actions by the control gate.
    void Update() override;
    void OnDestroy() override;
    /// A press touching an interactable presses it; a cake piece or the milk tea uses up the
    /// press.
    void OnTriggerBegin(engine::Collider2D& other) override;
    /// Every interactable the trigger stops touching is released.
    void OnTriggerEnd(engine::Collider2D& other) override;

private:
    void Press();
    void Release();
    void CanControl();
    void CannotControl();
    void StopAllowPlayerController(EndGameType endType);
    void HandMovement();
    void PressPerformed(const engine::InputAction::CallbackContext& context);
    void ReleasePerformed(const engine::InputAction::CallbackContext& context);
    void SetActionsEnabled(bool enabled);

    bool _isCanControl = false;
    bool _isMovingHandByHolding = false;
    std::unique_ptr<InputSystem> _input;
    engine::Ref<engine::SpriteRenderer> _renderer;
    engine::Ref<engine::Collider2D> _collider;
    bool _isActivateTrigger = false;
    // Physics steps run before the last press: the paw waits where it was pressed until a step
    // has seen it there, so a quick drag still takes what was under the press.
    long long _stepsBeforePress = 0;
};

}  // namespace sneaky
