#pragma once

#include <SDL.h>

#include <optional>

namespace platform::web {

/// The page's focus as the game hears it: the tab going hidden (another tab, the phone's home
/// screen, a locked screen) loses it as the window's focus does, and showing again regains it;
/// nothing for any other event.
std::optional<bool> PageFocusChange(const SDL_Event& event);

}  // namespace platform::web
