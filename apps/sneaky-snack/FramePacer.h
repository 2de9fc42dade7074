#pragma once

#include <SDL.h>

namespace apps {

/// A windowed run's clock: the real time each frame took, and a sleep until the next frame is
/// due, so the game keeps its target frame rate without spinning a core.
class FramePacer {
public:
    FramePacer();

    /// Seconds since the previous call (the first time: since construction), at most 0.1 s, so
    /// a stall (a dragged window, a debugger) is not played as one huge frame.
    float NextFrameTime();
    /// Sleeps until the next frame at `framesPerSecond` is due; 0 (no target asked for) is 60.
    void WaitForNextFrame(int framesPerSecond);

private:
    Uint64 _frequency;
    Uint64 _previous;
    Uint64 _deadline;
};

}  // namespace apps
