/*
 * Turns the teacher's phases into animator flags that build up over a cycle: preparing sets one,
 * turning adds the second, and teaching clears both. Detection has a flag of its own.
 */
#include "game/characters/DogAnimator.h"

#include "engine/GameObject.h"

namespace sneaky {

void DogAnimator::OnCreate() {
    _animator = GetGameObject().GetComponent<engine::Animator>();
}

void DogAnimator::TeachingAnimation() {
    _animator->SetBool("isTurnAround", false);
    _animator->SetBool("isPrepareToTurnAround", false);
}

void DogAnimator::PrepareToTurnAroundAnimation() {
    _animator->SetBool("isPrepareToTurnAround", true);
}

void DogAnimator::TurnAroundAnimation() {
    _animator->SetBool("isTurnAround", true);
}

void DogAnimator::DetectedAnimation() {
    _animator->SetBool("isDetected", true);
}

}  // namespace sneaky
