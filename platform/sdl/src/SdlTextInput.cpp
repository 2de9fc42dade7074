#include "platform/sdl/SdlTextInput.h"

#include "engine/InputField.h"
#include "engine/UiSystem.h"
#include "engine/World.h"

namespace platform::sdl {

SdlTextInput::SdlTextInput() {
    SDL_StopTextInput();
}

bool SdlTextInput::Handle(const SDL_Event& event, engine::World& world) {
    if (event.type == SDL_TEXTINPUT) {
        return world.Ui().Type(event.text.text);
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
