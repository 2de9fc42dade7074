/*
 * Runs the meters that all the cat's states share: icons first, then the drain or the end of the
 * game, and the sliders in the late step.
 */
#include "game/characters/CatBaseState.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"
#include "game/characters/Cat.h"
#include "game/flow/GameManager.h"
#include "game/rules/HardLevelManager.h"

namespace sneaky {

namespace {

void ShowWarningWhenLow(Cat& cat, const char* type, float value, float maximum) {
    // With a maximum of 10 the icon shows below about 3.33; a value of exactly one third hides it.
    if (value < maximum / 3.0f) {
        cat.WarningValue(type);
    } else {
        cat.StopWarningValue(type);
    }
}

float Drained(float value, float amount) {
    return std::max(0.0f, value - amount);
}

}  // namespace

void CatBaseState::UpdateState() {
    ShowWarningWhenLow(Cat, "Thirsty", Cat.DrinkValue, Cat.MaxDrinkValue);
    ShowWarningWhenLow(Cat, "Hungry", Cat.EatValue, Cat.MaxEatValue);
    // This tests the values before the drain, so a meter that reaches 0 in this frame ends the
    // game on the next update.
    if (Cat.DrinkValue > 0.0f && Cat.EatValue > 0.0f) {
        const float reduce = Cat.HardLevelManager->ReduceTime;
        Cat.EatValue = Drained(Cat.EatValue, reduce);
        // Sips are not offset by thirst while drinking, but hunger keeps draining.
        if (Cat.StateManager->CurrentState != Cat.StateManager->DrinkState.get()) {
            Cat.DrinkValue = Drained(Cat.DrinkValue, reduce);
        }
    } else {
        engine::Log("THIRSTY OR HUNGRY");
        // Cat::StopBehavior answers this event by disabling the cat, which also stops these
        // updates.
        GameManager::Instance()->OnEndGame.Raise(EndGameType::HungryOrThirsty);
    }
}

void CatBaseState::LateUpdateState() {
    Cat.TraSuaSlider->SetValue(Cat.DrinkValue / Cat.MaxDrinkValue);
    Cat.BanhNCDSlider->SetValue(Cat.EatValue / Cat.MaxEatValue);
}

float CatBaseState::FrameTime() const {
    return Cat.GetWorld().GetTime().DeltaTime();
}

}  // namespace sneaky
