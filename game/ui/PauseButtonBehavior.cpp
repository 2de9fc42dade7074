/*
 * Runs the inherited panel switch first, then sets the world's time scale: 0 after opening a
 * panel, 1 after closing one.
 */
#include "game/ui/PauseButtonBehavior.h"

#include "engine/World.h"

namespace sneaky {

void PauseButtonBehavior::OpenPanelButton(engine::GameObject& panelToOpen) {
    ButtonBehavior::OpenPanelButton(panelToOpen);
    GetWorld().GetTime().SetTimeScale(0.0f);
}

void PauseButtonBehavior::ClosePanelButton(engine::GameObject& previusPanel) {
    ButtonBehavior::ClosePanelButton(previusPanel);
    GetWorld().GetTime().SetTimeScale(1.0f);
}

}  // namespace sneaky
