#include "platform/sdl/SdlLibraries.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include "platform/sdl/SdlError.h"

namespace platform::sdl {

SdlLibraries::SdlLibraries(Uint32 subsystems) {
    if (SDL_Init(subsystems) != 0) {
        throw SdlError("cannot start SDL");
    }
    if (TTF_Init() != 0) {
        SDL_Quit();
        throw SdlError("cannot start SDL_ttf");
    }
    // SVG needs no start-up; PNG is what screenshots are written as.
    IMG_Init(IMG_INIT_PNG);
}

SdlLibraries::~SdlLibraries() {
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
}

}  // namespace platform::sdl
