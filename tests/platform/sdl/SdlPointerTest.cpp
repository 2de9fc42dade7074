/*
 * Feeds hand-built SDL events to SdlPointer and checks what it gives back: down and up events, a
 * position in logical pixels and a scroll amount. Events and scroll are emptied by taking them,
 * while the position stays readable. The tests call Handle directly, except for the last one,
 * which sends its events through SDL's queue so that a real window's renderer maps them first. The
 * ids in the events matter throughout, since they tell a real device from input that SDL made up.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlPointer.h"
#include "platform/sdl/SdlWindow.h"

namespace {

using platform::sdl::SdlPointer;
using Kind = engine::PointerEvent::Kind;

constexpr engine::Vector2 kLogical{1280.0f, 720.0f};

// A which of 0 passes for a real mouse; SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a
// touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// x and y are fractions of the area, not pixels. The touch id only has to differ from
// SDL_MOUSE_TOUCHID, which marks a touch that SDL made from the mouse.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger = 1, SDL_TouchID touch = 7) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = touch;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// Leaves the position out, so a whole sequence can be compared by kind and source alone.
struct Seen {
    Kind EventKind;
    bool Touch;
    friend bool operator==(const Seen&, const Seen&) = default;
};

// Every event is handled before any is taken, so the result shows the queue in order and leaves it
// empty.
std::vector<Seen> Feed(SdlPointer& pointer, const std::vector<SDL_Event>& events) {
    for (const SDL_Event& event : events) {
        pointer.Handle(event);
    }
    std::vector<Seen> seen;
    for (const engine::PointerEvent& event : pointer.TakeEvents()) {
        seen.push_back({event.EventKind, event.Touch});
    }
    return seen;
}

TEST(SdlPointerEvents, OnePressIsOnePressWhateverSdlSynthesises) {
    struct Case {
        const char* Why;
        std::vector<SDL_Event> Events;
        std::vector<Seen> Expected;
    };
    // SDL may report one press twice, as mouse and as touch. The copy is known by its special id
    // and dropped, and Touch names the real source. With two fingers the first one owns the press
    // until it lifts, so four finger events give one Down and one Up.
    const Case cases[] = {
        {"a click",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1), MouseButton(SDL_MOUSEBUTTONUP, 1, 1)},
         {{Kind::Down, false}, {Kind::Up, false}}},
        {"a touch and the mouse events SDL makes of it",
         {Finger(SDL_FINGERDOWN, 0.5f, 0.5f),
          MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID),
          MouseButton(SDL_MOUSEBUTTONUP, 1, 1, SDL_TOUCH_MOUSEID),
          Finger(SDL_FINGERUP, 0.5f, 0.5f)},
         {{Kind::Down, true}, {Kind::Up, true}}},
        {"a click and the touch SDL makes of it",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1),
          Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1, SDL_MOUSE_TOUCHID),
          Finger(SDL_FINGERUP, 0.5f, 0.5f, 1, SDL_MOUSE_TOUCHID),
          MouseButton(SDL_MOUSEBUTTONUP, 1, 1)},
         {{Kind::Down, false}, {Kind::Up, false}}},
        {"the right button",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT),
          MouseButton(SDL_MOUSEBUTTONUP, 1, 1, 0, SDL_BUTTON_RIGHT)},
         {}},
        {"a second finger while the first is down",
         {Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 1), Finger(SDL_FINGERDOWN, 0.9f, 0.9f, 2),
          Finger(SDL_FINGERUP, 0.9f, 0.9f, 2), Finger(SDL_FINGERUP, 0.1f, 0.1f, 1)},
         {{Kind::Down, true}, {Kind::Up, true}}},
    };
    for (const Case& c : cases) {
        SdlPointer pointer(kLogical);
        EXPECT_EQ(Feed(pointer, c.Events), c.Expected) << c.Why;
        // The events were taken in Feed, so a second take must find none.
        EXPECT_TRUE(pointer.TakeEvents().empty()) << c.Why;
    }
}

TEST(SdlPointerEvents, PositionsAreLogicalPixelsKeptInsideTheLogicalArea) {
    struct Case {
        const char* Why;
        SDL_Event Event;
        engine::Vector2 Expected;
    };
    // Fractions are scaled by the size less one: 0.5 * 1279 = 639.5 and 0.25 * 719 = 179.75.
    // Whatever falls outside is then held to 0..1279 and 0..719, so a fraction of 1.2 ends at 1279
    // and a mouse y of 800 at 719.
    const Case cases[] = {
        {"a mouse press", MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200), {100.0f, 200.0f}},
        {"a mouse move", MouseMotion(640, 360), {640.0f, 360.0f}},
        {"a finger's fraction of the area", Finger(SDL_FINGERDOWN, 0.5f, 0.25f), {639.5f, 179.75f}},
        {"the mouse over a letterbox bar", MouseMotion(-30, 800), {0.0f, 719.0f}},
        {"a finger past the area's edge", Finger(SDL_FINGERDOWN, 1.2f, -0.1f), {1279.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SdlPointer pointer(kLogical);
        pointer.Handle(c.Event);
        EXPECT_EQ(pointer.ScreenPosition(), c.Expected) << c.Why;
    }
}

TEST(SdlPointerEvents, SyntheticMotionAndOtherFingersDoNotMoveThePointer) {
    SdlPointer pointer(kLogical);
    pointer.Handle(Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1));
    SDL_Event synthetic = MouseMotion(10, 10);
    // Without this id the motion would count as a real mouse and move the pointer to (10, 10).
    synthetic.motion.which = SDL_TOUCH_MOUSEID;
    pointer.Handle(synthetic);
    pointer.Handle(Finger(SDL_FINGERMOTION, 0.0f, 0.0f, 2));
    EXPECT_EQ(pointer.ScreenPosition(), (engine::Vector2{639.5f, 359.5f}));
}

// The whole-number y loses fractions, so half a notch is 0 there and 0.5 only in preciseY.
SDL_Event Wheel(float notches, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.which = which;
    event.wheel.preciseY = notches;
    event.wheel.y = static_cast<Sint32>(notches);
    event.wheel.direction = direction;
    return event;
}

// Notches always count away from the user, whichever way the system reports them.
TEST(SdlPointerEvents, WheelTurnsAddUpUntilTaken) {
    // 1 + 0.5 - 2 = -0.5: the flipped turn counts the other way, and the 3 notches with the touch
    // id are left out.
    SdlPointer pointer(kLogical);
    Feed(pointer, {Wheel(1.0f), Wheel(0.5f), Wheel(2.0f, SDL_MOUSEWHEEL_FLIPPED),
                   Wheel(3.0f, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID)});
    EXPECT_EQ(pointer.TakeScroll(), -0.5f);
    EXPECT_EQ(pointer.TakeScroll(), 0.0f);
}

// Through a real window 1000 x 1000 on SDL's dummy video driver: the 1280 x 720 logical area
// is letterboxed to 1000 x 562 pixels from y = 219. SDL's renderer maps the events before the
// pointer sees them; the pointer must not map them again.
TEST(SdlPointerEvents, ALetterboxedWindowsEventsArriveInLogicalPixels) {
    // SDL picks its video driver when video starts, so the hint has to be set before SdlLibraries
    // is built. The inner block closes the window and SDL before the hint is reset.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    {
        const platform::sdl::SdlLibraries sdl(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        const platform::sdl::SdlWindow window("test", {1000.0f, 1000.0f}, false);
        // The logical size is what makes the renderer translate window positions in events.
        SDL_RenderSetLogicalSize(&window.Renderer(), 1280, 720);
        const Uint32 windowId = SDL_GetWindowID(SDL_RenderGetWindow(&window.Renderer()));

        SDL_Event click = MouseButton(SDL_MOUSEBUTTONDOWN, 500, 500);
        // The renderer maps events of its own window only, so both events must carry its id.
        click.button.windowID = windowId;
        // Pushing, rather than calling Handle, lets the renderer rewrite the event on its way into
        // the queue. Window (500, 500) becomes x 500 * 1.28 = 640 and y (500 - 219) * 1.28, about
        // 360.
        SDL_PushEvent(&click);
        SDL_Event touch = Finger(SDL_FINGERDOWN, 0.5f, 0.3f);
        touch.tfinger.windowID = windowId;
        SDL_PushEvent(&touch);

        SdlPointer pointer(kLogical);
        SDL_Event event;
        std::vector<engine::Vector2> positions;
        while (SDL_PollEvent(&event)) {
            pointer.Handle(event);
            // The window puts events of its own in the queue as well, so a position is noted only
            // after the two presses.
            if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN) {
                positions.push_back(pointer.ScreenPosition());
            }
        }
        ASSERT_EQ(positions.size(), 2u);
        EXPECT_NEAR(positions[0].x, 640.0f, 1.0f);
        EXPECT_NEAR(positions[0].y, 360.0f, 1.0f);
        // Window y 300 is 81 pixels into the area, at 1.28 logical pixels each.
        EXPECT_NEAR(positions[1].x, 640.0f, 1.0f);
        EXPECT_NEAR(positions[1].y, 104.0f, 1.5f);
    }
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

}  // namespace
