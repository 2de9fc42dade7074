#pragma once

#include <cstdint>

namespace engine {

/// The world's clock: frame count, game time and the global time scale. The time scale belongs
/// to the world, not to a scene, so it survives scene loads.
class Time {
public:
    /// Game time of this frame: real frame time × time scale (0 while the scale is 0).
    float DeltaTime() const { return _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    /// Seconds of game time since the world started, this frame included.
    double GameTime() const { return _gameTime; }
    /// Seconds of real frame time since the world started, this frame included, whatever the
    /// time scale.
    double UnscaledTime() const { return _unscaledTime; }
    /// Frames begun so far; the first frame is frame 1.
    std::int64_t FrameCount() const { return _frameCount; }

    float TimeScale() const { return _timeScale; }
    /// Sets the global time scale; a negative scale is a programming error.
    void SetTimeScale(float scale);

    /// Frames per second the frontend aims for; 0 until someone asks for one.
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond);

    /// Starts a new frame that lasted `realDeltaTime` seconds of real time.
    void BeginFrame(float realDeltaTime);

private:
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    double _gameTime = 0.0;
    double _unscaledTime = 0.0;
    std::int64_t _frameCount = 0;
    float _timeScale = 1.0f;
    int _targetFrameRate = 0;
};

}  // namespace engine
