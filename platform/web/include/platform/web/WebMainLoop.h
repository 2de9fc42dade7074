#pragma once

#include <functional>

namespace platform::web {

/// The browser draws a page only between calls into it, so the game's frame loop is a
/// callback the page makes at its own frame rate (requestAnimationFrame) rather than a loop
/// that never returns.
class WebMainLoop {
public:
    /// Calls `frame` once per page frame from now on, until it returns false. Returns at once;
    /// the frames come after the caller has returned to the browser.
    static void Run(std::function<bool()> frame);
};

}  // namespace platform::web
