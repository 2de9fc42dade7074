/*
 * Lets clicks through while the button is active, enabled and interactable, and picks its look:
 * Disabled comes before Pressed, and Pressed before Normal.
 */
#include "engine/Button.h"

#include "engine/GameObject.h"

namespace engine {

void Button::Click() {
    if (IsActiveAndEnabled() && Interactable) {
        _onClick.Invoke();
    }
}

void Button::PlayPressSound() {
    if (AudioSource* sound = PressSound.Get(); sound && sound->IsActiveAndEnabled()) {
        sound->Play();
    }
}

const ButtonLook& Button::CurrentLook() const {
    if (!Interactable) {
        return Disabled;
    }
    return _pressed ? Pressed : Normal;
}

}  // namespace engine
