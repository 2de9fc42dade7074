/*
 * Feeds the cat on entry, then only times the eating pose, sound and particles before asking for
 * idle.
 */
#include "game/characters/CatEatState.h"

#include <algorithm>

#include "game/characters/Cat.h"
#include "game/flow/GameManager.h"
#include "game/sound/SoundManager.h"

namespace sneaky {

void CatEatState::EnterState() {
    Cat.CatAnimator->EatingAnimation();
    _eatDelayCurrentTime = Cat.EatDelayTime;
    // From 9, a bite of 2 stops at the maximum of 10.
    Cat.EatValue = std::min(Cat.EatValue + Cat.EatValuePerShot, Cat.MaxEatValue);
    Cat.EatParticle->Play();
    GameManager::Instance()->SoundManager->PlaySound(SFXType::eating);
}

void CatEatState::UpdateState() {
    CatBaseState::UpdateState();
    if (_eatDelayCurrentTime > 0.0f) {
        _eatDelayCurrentTime -= FrameTime();
    } else {
        // If the game has just ended, the cat is disabled and ChangeState ignores this request.
        Cat.StateManager->ChangeState(*Cat.StateManager->IdleState);
    }
}

void CatEatState::ExitState() {
    GameManager::Instance()->SoundManager->StopPlaySound(SFXType::eating);
    Cat.EatParticle->Stop();
}

}  // namespace sneaky
