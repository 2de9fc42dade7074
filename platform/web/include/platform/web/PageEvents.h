#pragma once

#include <SDL.h>

namespace platform::web {

/// When the game runs in a worker, the page posts its pointer, wheel, size, visibility and focus;
/// this makes them the SDL events the browser's own SDL window would have had, for `window`
/// (whose size follows the page's canvas). On the page itself SDL hears the page directly and
/// nothing comes this way. One at a time.
class PageEvents {
public:
    explicit PageEvents(SDL_Window& window);
    ~PageEvents();
    PageEvents(const PageEvents&) = delete;
    PageEvents& operator=(const PageEvents&) = delete;
};

}  // namespace platform::web
