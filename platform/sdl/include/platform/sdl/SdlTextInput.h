#pragma once

#include <SDL.h>

#include <filesystem>

#include "platform/sdl/FontCoverage.h"

namespace engine {
class World;
}

namespace platform::sdl {

/// Text typed into the world's focused input field. SDL's text input runs only while a field
/// has the focus, so a phone shows its keyboard just then; its UTF-8 text and the backspace key
/// go to the field, less the characters that `fontFile` cannot draw (an emoji would show as an
/// empty box in the field and on the board).
class SdlTextInput {
public:
    /// Stops the text input desktop SDL starts with its video. Needs SDL_ttf started.
    explicit SdlTextInput(const std::filesystem::path& fontFile);

    /// Takes one polled event; true when it was typing for the focused field.
    bool Handle(const SDL_Event& event, engine::World& world);
    /// Starts or stops SDL's text input as the focus is now; once a frame.
    void Follow(engine::World& world);

private:
    FontCoverage _coverage;
};

}  // namespace platform::sdl
