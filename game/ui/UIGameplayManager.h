#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "game/flow/EndGameType.h"
#include "game/ui/UIManager.h"

namespace sneaky {

/// The screens of a gameplay scene: the in-game, pause and end panels, freezing and unfreezing
/// game time, and the end panel's title by cause and its step-by-step reveal.
class UIGameplayManager : public UIManager {
public:
    engine::Ref<engine::GameObject> _inGamePanel;
    engine::Ref<engine::GameObject> _pausePanel;
    engine::Ref<engine::GameObject> _endGamePanel;
    /// The end panel's title.
    engine::Ref<engine::Text> _titleText;
    /// Seconds of game time between the title and the reward part.
    float _timeWaitToShowReward = 0.0f;
    engine::Ref<engine::GameObject> _rewardPanel;
    /// Seconds of game time between the reward part and the best score.
    float _timeWaitToShowBestScore = 0.0f;
    engine::Ref<engine::GameObject> _bestScore;
    /// Seconds of game time between the best score and the continue part.
    float _timeWaitToShowContinueButton = 0.0f;
    engine::Ref<engine::GameObject> _continueButton;
    std::string _endByDetectedTitle;
    std::string _endByHungryThirstyTitle;
    std::string _endByTimesUpTitle;

    /// OnEndGameUI: shows the end panel alone with the cause's title and its parts hidden, then
    /// reveals them one by one; a second call starts the reveal again.
    void ShowEndGamePanel(EndGameType endType);
    void PauseButton();
    void ContinueButton();
    /// Stops game time: every timed wait and per-frame count stands still.
    void TimeFrozing();
    void TimeFree();
    /// Shows a rewarded ad whose reward pays the game's money once more, and loads the next one
    /// at once; the ads pay when the ad completes.
    void PlayDoubleMoneyAdsButton();

protected:
    /// Subscribes the first-load visibility to OnGameStart and ShowEndGamePanel to OnEndGameUI.
    void OnCreate() override;
    void OnDestroy() override;
    /// Losing focus during play pauses the game as the pause button would, so that nothing
    /// happens while the player looks away.
    void OnApplicationFocus(bool hasFocus) override;

private:
    void ShowTitle(EndGameType endType);
    engine::Routine ShowEndGameStuffRoutine();

    engine::RoutineHandle _showEndGameStuffRoutine;
};

}  // namespace sneaky
