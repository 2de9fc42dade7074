#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/characters/DogAnimator.h"
#include "game/characters/DogStateManager.h"
#include "game/flow/EndGameType.h"

namespace sneaky {

class Cat;
class GameplayManager;

/// The teacher: teaches, prepares to turn, faces the class and turns back, on timers that the
/// difficulty ramp shortens; seeing food while facing the class ends the game.
class Dog : public engine::Component {
public:
    engine::Ref<sneaky::GameplayManager> GameplayManager;
    // Teaching
    float TeachingTime = 5.0f;
    float CurrentTeachingTime = 0.0f;
    // Prepare to turn around
    float PrepareToTurnAroundTime = 1.0f;
    float CurrentPrepareToTurnAroundTime = 0.0f;
    // Turn around
    float TurnAroundTime = 3.0f;
    float CurrentTurnAroundTime = 0.0f;
    /// True from the start of teaching until the turn; detections are ignored meanwhile.
    bool IsTeaching = true;
    std::unique_ptr<DogStateManager> StateManager;
    engine::Ref<sneaky::DogAnimator> DogAnimator;
    engine::Ref<sneaky::Cat> Cat;

    /// Food is in view: caught, unless the teacher is teaching.
    void Detected();

protected:
    /// Finds the coordinator and the animator, sets the counters and enters teaching at once.
    void OnCreate() override;
    /// The current phase's per-frame step.
    void Update() override;
    void OnDestroy() override;

private:
    /// OnEndGame: the teacher freezes where it is.
    void StopBehavior(EndGameType endType);
};

}  // namespace sneaky
