#include "platform/web/PageEvents.h"

#include <emscripten.h>

namespace platform::web {

namespace {

// The exported calls below reach the window through this; none before it exists.
SDL_Window* gWindow = nullptr;

// The page's messages are held until the window is there to take them (platform/web/page/pre.js).
// clang-format off
EM_JS(void, ListenToPage, (), {
    if (Module.sneakyListen) Module.sneakyListen();
});
// clang-format on

constexpr SDL_TouchID kPageTouch = 1;

enum class Press { Down = 0, Move = 1, Up = 2 };

void PushMouse(Press press, int x, int y) {
    SDL_Event event{};
    if (press == Press::Move) {
        event.type = SDL_MOUSEMOTION;
        event.motion = {SDL_MOUSEMOTION, 0, SDL_GetWindowID(gWindow), 0, 0, x, y, 0, 0};
    } else {
        event.type = press == Press::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = SDL_GetWindowID(gWindow);
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = press == Press::Down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

// Fingers are fractions of the window, as SDL's own touch events are.
void PushFinger(Press press, int id, float x, float y) {
    SDL_Event event{};
    event.type = press == Press::Down   ? SDL_FINGERDOWN
                 : press == Press::Move ? SDL_FINGERMOTION
                                        : SDL_FINGERUP;
    event.tfinger.touchId = kPageTouch;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    event.tfinger.pressure = press == Press::Up ? 0.0f : 1.0f;
    event.tfinger.windowID = SDL_GetWindowID(gWindow);
    SDL_PushEvent(&event);
}

void PushWindowEvent(SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(gWindow);
    event.window.event = static_cast<Uint8>(what);
    SDL_PushEvent(&event);
}

}  // namespace

PageEvents::PageEvents(SDL_Window& window) {
    gWindow = &window;
    ListenToPage();
}

PageEvents::~PageEvents() {
    gWindow = nullptr;
}

}  // namespace platform::web

using platform::web::gWindow;

/// `press` 0 down, 1 move, 2 up; a touch's point in fractions of the canvas, a mouse's in pixels.
extern "C" EMSCRIPTEN_KEEPALIVE void sneaky_page_pointer(int press, int touch, int id, float x,
                                                         float y) {
    if (!gWindow) {
        return;
    }
    const auto kind = static_cast<platform::web::Press>(press);
    if (touch) {
        platform::web::PushFinger(kind, id, x, y);
    } else {
        platform::web::PushMouse(kind, static_cast<int>(x), static_cast<int>(y));
    }
}

/// Notches away from the user.
extern "C" EMSCRIPTEN_KEEPALIVE void sneaky_page_wheel(float notches) {
    if (!gWindow) {
        return;
    }
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = SDL_GetWindowID(gWindow);
    event.wheel.y = notches > 0.0f ? 1 : -1;
    event.wheel.preciseY = notches;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&event);
}

/// SDL tells the window's renderer and the game of the new size itself.
extern "C" EMSCRIPTEN_KEEPALIVE void sneaky_page_resize(int width, int height) {
    if (gWindow && width > 0 && height > 0) {
        SDL_SetWindowSize(gWindow, width, height);
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void sneaky_page_visible(int visible) {
    if (gWindow) {
        platform::web::PushWindowEvent(visible ? SDL_WINDOWEVENT_SHOWN : SDL_WINDOWEVENT_HIDDEN);
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void sneaky_page_focused(int focused) {
    if (gWindow) {
        platform::web::PushWindowEvent(focused ? SDL_WINDOWEVENT_FOCUS_GAINED
                                               : SDL_WINDOWEVENT_FOCUS_LOST);
    }
}
