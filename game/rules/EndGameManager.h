#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vector2.h"
#include "game/flow/EndGameType.h"

namespace sneaky {

class GameplayManager;

/// Turns the first OnEndGame of a game into its ending: the cause's sounds and end object, then
/// OnEndGameUI two seconds of game time later. Later OnEndGame raises of the game are ignored.
class EndGameManager : public engine::Component {
public:
    /// Where the detection marker is first placed when the teacher caught the player.
    engine::Vector2 DetectedDirection;

    /// The end objects shown for BeingDetected, HungryOrThirsty and TimesUp.
    void SetEndObjects(engine::Ref<engine::GameObject> endByDetected,
                       engine::Ref<engine::GameObject> endHungryThirsty,
                       engine::Ref<engine::GameObject> endByTimesUpScene);

    /// OnGameStart: clears the once-only guard and hides the end objects and the marker.
    virtual void GameStart();
    /// OnEndGame: starts the end sequence for the first cause of the game only.
    virtual void EndGame(EndGameType endType);

protected:
    EndGameManager() = default;

    /// Finds the coordinator on this object; subscribes to OnGameStart and OnEndGame.
    void OnCreate() override;
    /// Unsubscribes; a running end sequence ends with this component.
    void OnDestroy() override;

    engine::Ref<GameplayManager> _gameplayManager;
    bool _isCalledEndGame = false;

private:
    engine::Routine EndGameRoutine(EndGameType endType);
    void ShowEnding(EndGameType endType);

    engine::Ref<engine::GameObject> _endByDetected;
    engine::Ref<engine::GameObject> _endHungryThirsty;
    engine::Ref<engine::GameObject> _endByTimesUpScene;
};

}  // namespace sneaky
