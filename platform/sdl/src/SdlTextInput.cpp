/*
 * Passes typed text and backspace to the UI's focused field, and keeps SDL's text input running
 * only while a field has focus.
 */
#include "platform/sdl/SdlTextInput.h"

#include <string>

#include "engine/InputField.h"
#include "engine/UiSystem.h"
#include "engine/World.h"

namespace platform::sdl {

SdlTextInput::SdlTextInput(const std::filesystem::path& fontFile) : _coverage(fontFile) {
    // SDL can begin with text input already active; Follow turns it on once a field has focus.
    SDL_StopTextInput();
}

bool SdlTextInput::Handle(const SDL_Event& event, engine::World& world) {
    if (event.type == SDL_TEXTINPUT) {
        const std::string typed = _coverage.Drawable(event.text.text);
        // Text with nothing drawable still counts as handled while a field has focus.
        return typed.empty() ? world.Ui().FocusedField() != nullptr : world.Ui().Type(typed);
    }
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_BACKSPACE) {
        return world.Ui().Backspace();
    }
    return false;
}

void SdlTextInput::Follow(engine::World& world) {
    const bool wanted = world.Ui().FocusedField() != nullptr;
    if (wanted && !SDL_IsTextInputActive()) {
        SDL_StartTextInput();
    } else if (!wanted && SDL_IsTextInputActive()) {
        SDL_StopTextInput();
    }
}

}  // namespace platform::sdl
