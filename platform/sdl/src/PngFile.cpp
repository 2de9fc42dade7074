#include "PngFile.h"

#include <png.h>

#include <cstring>

#include "platform/sdl/SdlError.h"

namespace platform::sdl {

// libpng's own fast setting: no row filters and light compression, several times quicker than
// its defaults for a frame of the game, and no larger.
void WritePng(const SDL_Surface& picture, const std::filesystem::path& file) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.w);
    image.height = static_cast<png_uint_32>(picture.h);
    image.format = PNG_FORMAT_BGR;
    image.flags = PNG_IMAGE_FLAG_FAST;
    if (!png_image_write_to_file(&image, file.string().c_str(), 0, picture.pixels, picture.pitch,
                                 nullptr)) {
        SDL_SetError("%s", image.message);
        throw SdlError("cannot write " + file.string());
    }
}

}  // namespace platform::sdl
