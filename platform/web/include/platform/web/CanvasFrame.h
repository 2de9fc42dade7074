#pragma once

#include <SDL.h>

#include <vector>

namespace platform::web {

/// Puts `parts` (output pixels) of the frame a software renderer drew into its window on the
/// page's canvas, straight from the game's memory: SDL's own way copies the whole frame in script
/// and sets every pixel's alpha there, each frame. False, having shown nothing, for a renderer
/// that draws otherwise (WebGL), which SDL_RenderPresent shows.
bool ShowOnCanvas(SDL_Renderer& renderer, const std::vector<SDL_Rect>& parts);

}  // namespace platform::web
