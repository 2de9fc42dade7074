#pragma once

#include <SDL.h>

#include <filesystem>
#include <functional>

namespace platform::sdl {

/// Fills `rows` rows of SDL_PIXELFORMAT_RGB24 pixels from row `first` down into `into`, a row
/// every `pitch` bytes; false when it cannot.
using PngRows = std::function<bool(int first, int rows, Uint8* into, int pitch)>;

/// Writes a `width` x `height` picture as an RGB PNG, favouring speed over size: a screenshot
/// is written while its run waits. Its rows are asked for a strip at a time, so that the whole
/// picture is never held in memory. Throws SdlError when it cannot.
void WritePng(int width, int height, const PngRows& rows, const std::filesystem::path& file);

}  // namespace platform::sdl
