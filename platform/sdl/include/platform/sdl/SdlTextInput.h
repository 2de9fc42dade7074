#pragma once

#include <SDL.h>

namespace engine {
class World;
}

namespace platform::sdl {

/// Text typed into the world's focused input field. SDL's text input runs only while a field
/// has the focus, so a phone shows its keyboard just then; its UTF-8 text and the backspace key
/// go to the field.
class SdlTextInput {
public:
    /// Stops the text input desktop SDL starts with its video.
    SdlTextInput();

    /// Takes one polled event; true when it was typing for the focused field.
    bool Handle(const SDL_Event& event, engine::World& world);
    /// Starts or stops SDL's text input as the focus is now; once a frame.
    void Follow(engine::World& world);
};

}  // namespace platform::sdl
