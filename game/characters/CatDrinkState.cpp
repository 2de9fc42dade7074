/*
 * Refills the thirst meter in timed sips, with the pose, sound and particles running from entry to
 * exit.
 */
#include "game/characters/CatDrinkState.h"

#include <algorithm>

#include "game/characters/Cat.h"
#include "game/flow/GameManager.h"
#include "game/sound/SoundManager.h"

namespace sneaky {

void CatDrinkState::EnterState() {
    Cat.CatAnimator->DrinkingAnimation();
    // Starting with a full delay makes the first sip wait too, so brief touches gain nothing.
    _drinkDelayCurrentTime = Cat.DrinkDelayTime;
    GameManager::Instance()->SoundManager->PlaySound(SFXType::drinking);
    Cat.DrinkParticle->Play();
}

void CatDrinkState::UpdateState() {
    CatBaseState::UpdateState();
    if (_drinkDelayCurrentTime > 0.0f) {
        _drinkDelayCurrentTime -= FrameTime();
    } else {
        // The cap holds the meter at its maximum: 9.8 plus a sip of 0.5 gives 10, not 10.3.
        Cat.DrinkValue = std::min(Cat.DrinkValue + Cat.DrinkValuePerShot, Cat.MaxDrinkValue);
        _drinkDelayCurrentTime = Cat.DrinkDelayTime;
    }
}

void CatDrinkState::ExitState() {
    GameManager::Instance()->SoundManager->StopPlaySound(SFXType::drinking);
    Cat.DrinkParticle->Stop();
}

}  // namespace sneaky
