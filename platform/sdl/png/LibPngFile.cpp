#include "../src/PngFile.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/SdlError.h"

namespace platform::sdl {

namespace {

// Rows asked for at once: few enough that the strip stays small, enough that each read pays.
constexpr int kStripRows = 32;

// Where libpng's error lands before it jumps back into Encode.
struct Failure {
    char Message[256] = "";
};

void OnError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<Failure*>(png_get_error_ptr(png));
    std::snprintf(failure->Message, sizeof failure->Message, "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {
}

// Every libpng call, between its setjmp and the end: libpng reports errors by jumping back
// here, so nothing in this frame may need destroying. libpng's own fast setting: no row
// filters and light compression, several times quicker than its defaults for a frame of the
// game, and no larger.
bool Encode(png_structp png, png_infop info, std::FILE* out, int width, int height,
            const PngRows& rows, Uint8* strip, int pitch, Failure& failure) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    // After the header: writing it takes "no filters" as "filters not chosen yet".
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_NO_FILTERS);
    for (int first = 0; first < height; first += kStripRows) {
        const int count = first + kStripRows <= height ? kStripRows : height - first;
        if (!rows(first, count, strip, pitch)) {
            std::snprintf(failure.Message, sizeof failure.Message, "%s", SDL_GetError());
            return false;
        }
        for (int row = 0; row < count; ++row) {
            png_write_row(png, strip + row * pitch);
        }
    }
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

void WritePng(int width, int height, const PngRows& rows, const std::filesystem::path& file) {
    const int pitch = width * 3;
    std::vector<Uint8> strip(static_cast<std::size_t>(pitch) * kStripRows);
    Failure failure;
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        SDL_SetError("%s", std::strerror(errno));
        throw SdlError("cannot write " + file.string());
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool written =
        info && Encode(png, info, out, width, height, rows, strip.data(), pitch, failure);
    png_destroy_write_struct(&png, &info);
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) {
        std::remove(file.c_str());
        SDL_SetError("%s", failure.Message[0] ? failure.Message : "out of memory or disk");
        throw SdlError("cannot write " + file.string());
    }
}

}  // namespace platform::sdl
