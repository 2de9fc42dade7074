/*
 * Looks at one SDL event at a time and remembers nothing, so a tab that hides and then loses focus
 * gives false twice.
 */
#include "platform/web/PageFocus.h"

namespace platform::web {

std::optional<bool> PageFocusChange(const SDL_Event& event) {
    // Only this type fills the union's window member.
    if (event.type != SDL_WINDOWEVENT) {
        return std::nullopt;
    }
    switch (event.window.event) {
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return false;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return true;
        default:
            return std::nullopt;
    }
}

}  // namespace platform::web
