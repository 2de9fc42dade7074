/*
 * Switches a screen's panels on and off and leaves the scene. Start applies the first-load state,
 * after which ShowPanel works from whichever panels are active at that moment, so no current panel
 * is remembered.
 */
#include "game/ui/UIManager.h"

#include <algorithm>

#include "engine/World.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneIndex.h"
#include "game/sound/SoundManager.h"

namespace sneaky {

void UIManager::ShowPanel(bool isShow, engine::GameObject& panel) {
    panel.SetActive(isShow);
    if (!isShow) {
        return;
    }
    for (const auto& other : _panels) {
        // `panel` may itself be in the list, so it is skipped by address; otherwise it would be
        // hidden again right after being shown.
        if (other.Get() != &panel && other->ActiveSelf()) {
            other->SetActive(false);
        }
    }
}

void UIManager::RestartButton() {
    GetWorld().LoadScene(GetWorld().ActiveSceneIndex());
    GameManager::Instance()->SoundManager->StopPlaySound(SFXType::endByTimesUp);
}

void UIManager::MenuButton() {
    GetWorld().LoadScene(SceneIndex::Menu);
    SoundManager& sounds = *GameManager::Instance()->SoundManager;
    for (const SFXType type : {SFXType::classroomNoisy, SFXType::classroomSilence, SFXType::eating,
                               SFXType::endByTimesUp}) {
        sounds.StopPlaySound(type);
    }
}

void UIManager::InitPanelActive() {
    for (const auto& object : _dontShowInFirstLoad) {
        object->SetActive(false);
    }
    for (const auto& panel : _panels) {
        // A panel in both lists stays hidden: with panels A and B, and B in the hidden list, only
        // A is switched on.
        if (std::find(_dontShowInFirstLoad.begin(), _dontShowInFirstLoad.end(), panel) ==
            _dontShowInFirstLoad.end()) {
            panel->SetActive(true);
        }
    }
}

void UIManager::Start() {
    InitPanelActive();
}

}  // namespace sneaky
