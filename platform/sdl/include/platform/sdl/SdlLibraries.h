#pragma once

#include <SDL.h>

namespace platform::sdl {

/// SDL with the given subsystems, SDL_image and SDL_ttf, started for the life of this object.
/// No subsystem at all is enough to draw offscreen.
class SdlLibraries {
public:
    /// Throws SdlError when a library cannot start.
    explicit SdlLibraries(Uint32 subsystems);
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;
};

}  // namespace platform::sdl
