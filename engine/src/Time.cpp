/*
 * Advances the frame count and two clocks, one scaled and one real, by each frame's duration.
 */
#include "engine/Time.h"

#include "engine/Check.h"

namespace engine {

void Time::SetTimeScale(float scale) {
    Check(scale >= 0.0f, "the time scale cannot be negative");
    _timeScale = scale;
}

void Time::SetTargetFrameRate(int framesPerSecond) {
    Check(framesPerSecond > 0, "a frame-rate target must be positive");
    _targetFrameRate = framesPerSecond;
}

void Time::BeginFrame(float realDeltaTime) {
    Check(realDeltaTime >= 0.0f, "a frame cannot take negative time");
    ++_frameCount;
    _unscaledDeltaTime = realDeltaTime;
    // At scale 0.5 a frame of 0.02 adds 0.01 to game time; at 0 only the unscaled clock moves.
    _deltaTime = realDeltaTime * _timeScale;
    _gameTime += _deltaTime;
    _unscaledTime += _unscaledDeltaTime;
}

}  // namespace engine
