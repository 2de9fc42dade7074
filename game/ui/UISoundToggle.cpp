/*
 * Flips a setting held by the scene's SoundSettings and keeps no copy of it: the label is
 * rewritten from that object after each toggle and on each enabling.
 */
#include "game/ui/UISoundToggle.h"

#include "engine/Check.h"
#include "engine/World.h"

namespace sneaky {

void UISoundToggle::OnCreate() {
    _settings = GetWorld().FindObjectOfType<SoundSettings>();
    engine::Check(static_cast<bool>(_settings),
                  GetGameObject().Name() + " finds no sound settings in the scene");
}

void UISoundToggle::OnEnable() {
    ShowChoice();
}

void UISoundToggle::ToggleSound() {
    _settings->SetSoundOn(!_settings->IsSoundOn());
    ShowChoice();
}

void UISoundToggle::ShowChoice() {
    _label->Value = _settings->IsSoundOn() ? _soundOnText : _soundOffText;
}

}  // namespace sneaky
