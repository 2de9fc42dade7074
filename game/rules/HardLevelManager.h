#pragma once

#include "engine/AnimationCurve.h"
#include "engine/Component.h"

namespace sneaky {

/// The difficulty ramp: a clock from each game's start, turned every frame into the pace the
/// cat's meters drain at and the extra factor of the teacher's countdowns.
class HardLevelManager : public engine::Component {
public:
    /// Total reduce: dog teaching, dog turning, eat+drink reduce.
    engine::AnimationCurve TimeReduceCurve;
    /// This frame's pace: TimeReduceCurve(clock) × frame time.
    float ReduceTime = 0.5f;
    /// Dog reduce self: the teacher's extra factor.
    engine::AnimationCurve DogTimeReduceCurve;
    /// This frame's teacher factor: DogTimeReduceCurve(clock).
    float DogReduceTime = 1.0f;

    /// OnGameStart: the clock restarts at 0.
    void GameStart();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    /// Advances the clock by the frame time and evaluates both curves at the new clock.
    void Update() override;

private:
    float _currentTime = 0.0f;
};

}  // namespace sneaky
