#pragma once

#include <filesystem>

#include "engine/Ref.h"
#include "platform/sdl/FontCoverage.h"

namespace engine {
class InputField;
class World;
}  // namespace engine

namespace platform::web {

/// Typing on a phone: while an input field has the focus, an HTML text box lies over it, so
/// that tapping it opens the soft keyboard; its text goes to the field (which keeps to its
/// character limit, and to what the font `fontFile` can draw: the box loses what the field
/// refuses) and Enter ends the editing. A hardware keyboard types into the same box. Needs
/// SDL_ttf started.
class WebTextInput {
public:
    explicit WebTextInput(const std::filesystem::path& fontFile);
    WebTextInput(const WebTextInput&) = delete;
    WebTextInput& operator=(const WebTextInput&) = delete;

    /// Called once a frame after the world's step: follows the focus, the field's place and its
    /// text.
    void Follow(engine::World& world);

private:
    void Show(engine::InputField& field);
    void Hide();
    void PassTyping(engine::World& world, engine::InputField& field);

    platform::sdl::FontCoverage _coverage;
    engine::Ref<engine::InputField> _shown;
    bool _boxShown = false;
};

}  // namespace platform::web
