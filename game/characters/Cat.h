#pragma once

#include <memory>
#include <string_view>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Ref.h"
#include "engine/Slider.h"
#include "game/characters/CatAnimator.h"
#include "game/characters/CatStateManager.h"
#include "game/flow/EndGameType.h"

namespace sneaky {

class GameplayManager;
class HardLevelManager;

/// The pupil: hunger and thirst meters that drain at the difficulty ramp's pace and end the game
/// when one is empty, refilled by eating cake and drinking milk tea.
class Cat : public engine::Component {
public:
    engine::Ref<sneaky::GameplayManager> GameplayManager;

    // Drink Tra sua props
    float MaxDrinkValue = 10.0f;
    float DrinkValue = 5.0f;
    float DrinkDelayTime = 0.5f;
    float DrinkValuePerShot = 0.5f;
    engine::Ref<engine::Slider> TraSuaSlider;
    engine::Ref<engine::GameObject> DrinkWarningIcon;
    engine::Ref<engine::ParticleSystem> DrinkParticle;

    // Eat Banh NCD props
    float MaxEatValue = 10.0f;
    float EatValue = 5.0f;
    float EatDelayTime = 0.3f;
    float EatValuePerShot = 2.0f;
    engine::Ref<engine::Slider> BanhNCDSlider;
    engine::Ref<engine::GameObject> EatWarningIcon;
    engine::Ref<engine::ParticleSystem> EatParticle;

    /// Where the milk tea must be held for the cat to drink.
    engine::Ref<engine::GameObject> TraSuaPositionWhenDrinking;
    std::unique_ptr<CatStateManager> StateManager;
    engine::Ref<sneaky::CatAnimator> CatAnimator;
    /// Copied from the coordinator on the first frame.
    engine::Ref<sneaky::HardLevelManager> HardLevelManager;

    /// Shows the thirst icon for "Thirsty", the hunger icon for anything else.
    void WarningValue(std::string_view type);
    /// Hides the icon WarningValue would show.
    void StopWarningValue(std::string_view type);

protected:
    /// Finds the coordinator, makes the state machine (idle), fills both meters to 5 and
    /// subscribes to OnEndGame.
    void OnCreate() override;
    /// Takes the difficulty ramp from the coordinator.
    void Start() override;
    /// The current state's per-frame step.
    void Update() override;
    /// The current state's late step (the meter display).
    void LateUpdate() override;
    void OnDestroy() override;

private:
    /// OnEndGame: back to idle, then stopped.
    void StopBehavior(EndGameType endType);
    engine::GameObject& IconFor(std::string_view type) const;
};

}  // namespace sneaky
