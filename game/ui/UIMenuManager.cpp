/*
 * Runs the menu from one copy of the player record, read at start. Whether that copy holds a name
 * decides the path to ranking mode: with one the scene loads directly, without one the name panel
 * opens and its text is saved first. The copy changes again only when such a save succeeds, so the
 * name panel, the scoreboard and the mode check work from the same name.
 */
#include "game/ui/UIMenuManager.h"

#include "engine/Log.h"
#include "engine/UiSystem.h"
#include "engine/World.h"
#include "game/ads/AdsManager.h"
#include "game/data/JsonWork.h"
#include "game/data/SaveLock.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneIndex.h"
#include "game/sound/SoundManager.h"

namespace sneaky {

namespace {

void StopMenuMusic() {
    GameManager::Instance()->SoundManager->StopPlaySound(SFXType::MenuMusic);
}

}  // namespace

void UIMenuManager::Start() {
    InitPanelActive();
    ShowBannerAdsInMenu();
    _playerData = JsonWork::ReadJsonPlayerData();
    GameManager::Instance()->SoundManager->PlaySound(SFXType::MenuMusic);
}

void UIMenuManager::ShowBannerAdsInMenu() {
    // The menu also runs without an ads manager, in which case no banner is requested.
    if (AdsManager::Instance()) {
        AdsManager::Instance()->ShowBannerAds();
    }
}

void UIMenuManager::GoToStoryMode() {
    GetWorld().LoadScene(SceneIndex::StoryMode);
}

void UIMenuManager::SetGameStateToStoryMode() {
    GameManager::Instance()->GameState = GameState::StoryMode;
}

void UIMenuManager::SetGameStateToRankMode() {
    GameManager::Instance()->GameState = GameState::RankingMode;
}

void UIMenuManager::StartStoryMode() {
    GoToStoryMode();
    StopMenuMusic();
}

void UIMenuManager::OpenInputNamePanel() {
    if (!_playerData.Name.empty()) {
        StartRankingMode();
        return;
    }
    InputNamePanel->SetActive(true);
    GetWorld().Ui().Focus(NameField.Get());
}

void UIMenuManager::OpenChangeNamePanel() {
    NameField->SetValue(_playerData.Name);
    InputNamePanel->SetActive(true);
    GetWorld().Ui().Focus(NameField.Get());
}

// With "Ann" saved and the name panel open, an empty field warns, "Ann" loads the scene at once
// and "Bob" is saved first.
void UIMenuManager::StartRankingMode() {
    // A saved name is used as it is unless the player is on the name panel, editing it.
    const bool typing = _playerData.Name.empty() || InputNamePanel->ActiveInHierarchy();
    if (!typing) {
        GetWorld().LoadScene(SceneIndex::RankingMode);
    } else if (NameField->Value().empty()) {
        engine::Log("name field empty");
        // The warning object is optional; without it an empty field is only logged.
        if (_nameWarning) {
            _nameWarning->SetActive(true);
        }
    } else if (NameField->Value() == _playerData.Name) {
        GetWorld().LoadScene(SceneIndex::RankingMode);
    } else {
        SaveNameAndPlay(NameField->Value());
    }
    StopMenuMusic();
}

void UIMenuManager::HideNameWarning() {
    if (_nameWarning) {
        _nameWarning->SetActive(false);
    }
}

// A ranking game needs a saved name, so the game starts only once the save has reached the disk,
// which may be a frame or so later.
void UIMenuManager::SaveNameAndPlay(const std::string& name) {
    const SaveLock lock;  // from the read on: money another copy saves meanwhile is kept
    PlayerDataJson record = JsonWork::ReadJsonPlayerData();
    record.Name = name;
    // The callback may run after this function has returned, so it owns what it uses: the record
    // by value, and a Ref that tests false once the menu is gone.
    JsonWork::WriteJsonPlayerData(record,
                                  [menu = engine::Ref<UIMenuManager>(*this), record](bool saved) {
                                      if (!menu) {
                                          return;
                                      }
                                      if (!saved) {
                                          engine::Log("name could not be saved");
                                          return;
                                      }
                                      // Only a successful save updates the copy. After a failed
                                      // one the typed name still differs from it, so pressing Play
                                      // again repeats the save.
                                      menu->_playerData = record;
                                      menu->GetWorld().LoadScene(SceneIndex::RankingMode);
                                  });
}

void UIMenuManager::OpenScoreboardPanelButton() {
    ScoreboardPanel->SetActive(true);
    // The name is handed over before the refresh starts, so the refresh does not begin with an
    // older one.
    _displayHighscores->SetOwnName(_playerData.Name);
    _displayHighscores->RefreshHighscores();
}

void UIMenuManager::OpenPanelButton(engine::GameObject& panelToOpen) {
    ShowPanel(true, panelToOpen);
}

}  // namespace sneaky
