#pragma once

#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Ref.h"
#include "game/data/PlayerDataJson.h"
#include "game/leaderboard/DisplayHighscores.h"
#include "game/ui/UIManager.h"

namespace sneaky {

/// The menu screen: menu music, the banner, the choice of mode, the name asked once before the
/// first ranking game, and the scoreboard. Its public operations are the menu buttons' handlers.
class UIMenuManager : public UIManager {
public:
    engine::Ref<engine::GameObject> ScoreboardPanel;
    engine::Ref<engine::GameObject> InputNamePanel;
    engine::Ref<engine::InputField> NameField;
    engine::Ref<DisplayHighscores> _displayHighscores;
    /// "Enter a name", shown on the name panel when Play is pressed with an empty field.
    engine::Ref<engine::GameObject> _nameWarning;

    void SetGameStateToStoryMode();
    void SetGameStateToRankMode();
    /// Loads story mode and stops the menu music.
    void StartStoryMode();
    /// Goes straight to ranking mode when a name is saved; otherwise asks for one.
    void OpenInputNamePanel();
    /// Opens the name panel with the saved name in the field, ready to be edited.
    void OpenChangeNamePanel();
    /// Loads ranking mode once a name is saved or typed; an empty field keeps the menu open and
    /// says so on the panel. While the name panel shows, the field's name is saved first. The
    /// menu music stops in every case.
    void StartRankingMode();
    /// The field changed: the empty-name warning no longer applies.
    void HideNameWarning();
    /// Shows the scoreboard first, then fetches the top ten into it.
    void OpenScoreboardPanelButton();
    /// Shows `panelToOpen` alone among the menu's panels.
    void OpenPanelButton(engine::GameObject& panelToOpen);

protected:
    /// First-load visibility, the banner request, the saved record, then the menu music.
    void Start() override;

private:
    void ShowBannerAdsInMenu();
    void GoToStoryMode();
    /// Saves the typed name over the player file as it is now, so money and a best score saved
    /// since the menu opened are kept, and opens the ranking game once the name is saved.
    void SaveNameAndPlay(const std::string& name);

    PlayerDataJson _playerData;
};

}  // namespace sneaky
