#pragma once

#include <SDL.h>

namespace platform::sdl {

class DrawList;

/// Fills `area` as a bar with fully rounded ends (a pill); one narrower than it is high is a
/// smaller pill, so an almost empty meter still reads as a bar.
void FillRoundedBar(DrawList& list, SDL_FRect area, SDL_Color color);

}  // namespace platform::sdl
