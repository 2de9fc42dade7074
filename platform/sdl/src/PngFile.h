#pragma once

#include <SDL.h>

#include <filesystem>

namespace platform::sdl {

/// Writes a picture of SDL_PIXELFORMAT_BGR24 pixels as an RGB PNG, favouring speed over size:
/// a screenshot is written while its run waits. Throws SdlError when it cannot.
void WritePng(const SDL_Surface& picture, const std::filesystem::path& file);

}  // namespace platform::sdl
