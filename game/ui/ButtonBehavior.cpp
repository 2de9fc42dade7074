/*
 * Forwards panel requests to the screen controller found at creation; opening and closing both
 * come down to showing the given panel.
 */
#include "game/ui/ButtonBehavior.h"

#include "engine/World.h"

namespace sneaky {

void ButtonBehavior::OnCreate() {
    _uIManager = GetWorld().FindObjectOfType<UIManager>();
}

void ButtonBehavior::OpenPanelButton(engine::GameObject& panelToOpen) {
    _uIManager->ShowPanel(true, panelToOpen);
}

void ButtonBehavior::ClosePanelButton(engine::GameObject& previusPanel) {
    _uIManager->ShowPanel(true, previusPanel);
}

}  // namespace sneaky
