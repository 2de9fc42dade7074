#pragma once

#include "game/ui/ButtonBehavior.h"

namespace sneaky {

/// A button that opens a panel and freezes game time, or closes it and lets time run again.
class PauseButtonBehavior : public ButtonBehavior {
public:
    /// Shows `panelToOpen`, then sets the time scale to 0.
    void OpenPanelButton(engine::GameObject& panelToOpen) override;
    /// Shows `previusPanel`, then sets the time scale to 1.
    void ClosePanelButton(engine::GameObject& previusPanel) override;
};

}  // namespace sneaky
