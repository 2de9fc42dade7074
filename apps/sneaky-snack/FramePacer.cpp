#include "apps/sneaky-snack/FramePacer.h"

#include <algorithm>

namespace apps {

namespace {

constexpr float kLongestFrame = 0.1f;
constexpr int kDefaultFrameRate = 60;

}  // namespace

FramePacer::FramePacer()
    : _frequency(SDL_GetPerformanceFrequency()),
      _previous(SDL_GetPerformanceCounter()),
      _deadline(_previous) {
}

float FramePacer::NextFrameTime() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - _previous) / static_cast<double>(_frequency);
    _previous = now;
    return std::min(static_cast<float>(seconds), kLongestFrame);
}

// Deadlines follow each other by whole periods, so sleeping to the millisecond does not drift;
// a run that fell more than a frame behind starts counting again from now.
void FramePacer::WaitForNextFrame(int framesPerSecond) {
    const Uint64 period =
        _frequency / static_cast<Uint64>(framesPerSecond > 0 ? framesPerSecond : kDefaultFrameRate);
    const Uint64 now = SDL_GetPerformanceCounter();
    _deadline += period;
    if (_deadline + period < now) {
        _deadline = now;
    }
    if (_deadline > now) {
        SDL_Delay(static_cast<Uint32>((_deadline - now) * 1000 / _frequency));
    }
}

}  // namespace apps
