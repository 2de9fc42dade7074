#pragma once

#include <type_traits>
#include <utility>

#include "engine/AudioSource.h"
#include "engine/ButtonLook.h"
#include "engine/Component.h"
#include "engine/HandlerList.h"
#include "engine/Ref.h"

namespace engine {

/// A pressable control on the canvas (its object needs a RectTransform). It draws its current
/// look over its rectangle; a label is a child object with a Text. A press on it that is released
/// over it clicks it: the on-click calls run in the order the scene bound them.
///
///     button.OnClick(gameplayUi, &UIGameplayManager::PauseButton);
///     button.OnClick(menu, &UIMenuManager::OpenPanelButton, shopPanel);  // bound argument
class Button : public Component {
public:
    /// A button that is not interactable shows its disabled look and lets presses through.
    bool Interactable = true;
    ButtonLook Normal{{0.96f, 0.96f, 0.96f, 1.0f}, nullptr};
    ButtonLook Pressed{{0.78f, 0.78f, 0.78f, 1.0f}, nullptr};
    ButtonLook Disabled{{0.78f, 0.78f, 0.78f, 0.5f}, nullptr};
    /// Canvas units the button and everything on it are drawn lower while it is held down.
    float PressedSink = 0.0f;
    /// Played when a press lands on the button (or a script clicks it). Best an output outside
    /// the button's screen, so that a click which hides the screen does not cut it short.
    Ref<AudioSource> PressSound;

    /// Binds `receiver.handler()` at the end of the on-click list.
    template <class R>
    void OnClick(R& receiver, void (std::type_identity_t<R>::*handler)()) {
        _onClick.Add(receiver, handler);
    }
    /// Binds `receiver.handler(argument)`; see HandlerList for how the argument is held.
    template <class R, class A, class V>
    void OnClick(R& receiver, void (std::type_identity_t<R>::*handler)(A), V&& argument) {
        _onClick.Add(receiver, handler, std::forward<V>(argument));
    }
    HandlerList& ClickHandlers() { return _onClick; }

    /// What a press and release on the button does: runs the on-click list, if the button is
    /// active, enabled and interactable.
    void Click();
    /// Held down by the pointer now.
    bool IsPressed() const { return _pressed; }
    /// How far the button is drawn lower now: `PressedSink` while held down, else 0.
    float Sink() const { return _pressed ? PressedSink : 0.0f; }
    /// Disabled when not interactable, else pressed while held down, else normal.
    const ButtonLook& CurrentLook() const;

private:
    friend class UiSystem;

    void PlayPressSound();

    HandlerList _onClick;
    bool _pressed = false;
};

}  // namespace engine
