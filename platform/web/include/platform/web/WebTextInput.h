#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Rect.h"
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
/// refuses) and Enter ends the editing. A hardware keyboard types into the same box. The page
/// also knows ahead where the fields that a tap would focus lie, so that it focuses its box
/// within the tap itself, as a phone's browser asks before it opens the soft keyboard. Needs
/// SDL_ttf started.
class WebTextInput {
public:
    explicit WebTextInput(const std::filesystem::path& fontFile);
    WebTextInput(const WebTextInput&) = delete;
    WebTextInput& operator=(const WebTextInput&) = delete;

    /// Called once a frame after the world's step: follows the focus, the field's place and its
    /// text, and the places of the fields a tap would focus.
    void Follow(engine::World& world);

private:
    /// A field a tap would focus: where it lies (fractions of the picture, top-left origin),
    /// its text and its character limit.
    struct FieldPlace {
        engine::Rect Place;
        std::string Text;
        int Limit = 0;

        friend bool operator==(const FieldPlace&, const FieldPlace&) = default;
    };

    static std::vector<FieldPlace> TappableFields(engine::World& world);
    void TellFields(engine::World& world);
    static engine::Rect BoxPlace(engine::InputField& field);
    void Show(engine::InputField& field);
    void Hide();
    void PassTyping(engine::World& world, engine::InputField& field);

    platform::sdl::FontCoverage _coverage;
    engine::Ref<engine::InputField> _shown;
    bool _boxShown = false;
    engine::Rect _boxPlace;
    std::vector<FieldPlace> _fields;
};

}  // namespace platform::web
