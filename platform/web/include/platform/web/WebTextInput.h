#pragma once

#include "engine/Ref.h"

namespace engine {
class InputField;
class World;
}  // namespace engine

namespace platform::web {

/// Typing on a phone: while an input field has the focus, an HTML text box lies over it, so
/// that tapping it opens the soft keyboard; its text goes to the field (which keeps to its
/// character limit) and Enter ends the editing. A hardware keyboard types into the same box.
class WebTextInput {
public:
    WebTextInput();
    WebTextInput(const WebTextInput&) = delete;
    WebTextInput& operator=(const WebTextInput&) = delete;

    /// Called once a frame after the world's step: follows the focus, the field's place and its
    /// text.
    void Follow(engine::World& world);

private:
    void Show(engine::InputField& field);
    void Hide();
    void PassTyping(engine::World& world, engine::InputField& field);

    engine::Ref<engine::InputField> _shown;
    bool _boxShown = false;
};

}  // namespace platform::web
