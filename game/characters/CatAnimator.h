#pragma once

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace sneaky {

/// Sets the cat's animation flags.
class CatAnimator : public engine::Component {
public:
    /// "isEating", "isDrinking" and "isOpenMouth" off.
    void IdleAnimation();
    /// "isEating" on, "isOpenMouth" off ("isDrinking" untouched).
    void EatingAnimation();
    /// "isDrinking" on, "isOpenMouth" off ("isEating" untouched).
    void DrinkingAnimation();
    void OpenMouthAnimation();
    void CLoseMouthAnimation();

protected:
    /// Finds the animation controller on the same object.
    void OnCreate() override;

private:
    engine::Ref<engine::Animator> _animator;
};

}  // namespace sneaky
