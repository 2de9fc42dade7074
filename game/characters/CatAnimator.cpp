/*
 * Translates the cat's poses into three boolean flags on the animator found in OnCreate. Eating
 * and drinking each raise their own flag and close the mouth.
 */
#include "game/characters/CatAnimator.h"

#include "engine/GameObject.h"

namespace sneaky {

void CatAnimator::OnCreate() {
    _animator = GetGameObject().GetComponent<engine::Animator>();
}

void CatAnimator::IdleAnimation() {
    // This is the only place that lowers the eating and drinking flags, so they stay on until the
    // cat returns to idle.
    _animator->SetBool("isEating", false);
    _animator->SetBool("isDrinking", false);
    _animator->SetBool("isOpenMouth", false);
}

void CatAnimator::EatingAnimation() {
    _animator->SetBool("isEating", true);
    _animator->SetBool("isOpenMouth", false);
}

void CatAnimator::DrinkingAnimation() {
    _animator->SetBool("isDrinking", true);
    _animator->SetBool("isOpenMouth", false);
}

void CatAnimator::OpenMouthAnimation() {
    _animator->SetBool("isOpenMouth", true);
}

void CatAnimator::CLoseMouthAnimation() {
    _animator->SetBool("isOpenMouth", false);
}

}  // namespace sneaky
