#pragma once

#include <SDL.h>

#include "platform/sdl/SdlDeleter.h"

namespace platform::sdl {

/// The textures the renderer makes itself: white (for plain rectangles), a soft disc (for
/// particles) and the missing-art placeholder, all white or tintable.
class ShapeTextures {
public:
    /// Throws SdlError when a texture cannot be made.
    explicit ShapeTextures(SDL_Renderer& renderer);

    SDL_Texture* White() const { return _white.get(); }
    SDL_Texture* Disc() const { return _disc.get(); }
    /// A magenta and black checkerboard: nothing in the art looks like it.
    SDL_Texture* Placeholder() const { return _placeholder.get(); }

private:
    SdlHandle<SDL_Texture> _white;
    SdlHandle<SDL_Texture> _disc;
    SdlHandle<SDL_Texture> _placeholder;
};

}  // namespace platform::sdl
