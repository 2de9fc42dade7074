#pragma once

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace sneaky {

/// Sets the teacher's animation flags; teaching is the pose with none of them set.
class DogAnimator : public engine::Component {
public:
    /// "isTurnAround" off, then "isPrepareToTurnAround" off.
    void TeachingAnimation();
    void PrepareToTurnAroundAnimation();
    void TurnAroundAnimation();
    /// "isDetected" on; never cleared (the scene is reloaded for the next game).
    void DetectedAnimation();

protected:
    /// Finds the animation controller on the same object.
    void OnCreate() override;

private:
    engine::Ref<engine::Animator> _animator;
};

}  // namespace sneaky
