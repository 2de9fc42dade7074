#include <SDL_image.h>

#include "../src/PngFile.h"
#include "platform/sdl/SdlDeleter.h"
#include "platform/sdl/SdlError.h"

namespace platform::sdl {

// Where libpng is not built (the browser), SDL2_image writes the PNG from a whole picture.
void WritePng(int width, int height, const PngRows& rows, const std::filesystem::path& file) {
    const SdlHandle<SDL_Surface> picture(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24));
    if (!picture || !rows(0, height, static_cast<Uint8*>(picture->pixels), picture->pitch) ||
        IMG_SavePNG(picture.get(), file.c_str()) != 0) {
        throw SdlError("cannot write " + file.string());
    }
}

}  // namespace platform::sdl
