#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "game/sound/SoundSettings.h"

namespace sneaky {

/// A button that turns the game's sound on or off; its label says which it is.
class UISoundToggle : public engine::Component {
public:
    /// The button's label.
    engine::Ref<engine::Text> _label;
    std::string _soundOnText = "Sound: On";
    std::string _soundOffText = "Sound: Off";

    /// Switches the sound and remembers the choice.
    void ToggleSound();

protected:
    /// Finds the run's sound settings.
    void OnCreate() override;
    /// The label shows the current choice whenever the button is shown.
    void OnEnable() override;

private:
    void ShowChoice();

    engine::Ref<SoundSettings> _settings;
};

}  // namespace sneaky
