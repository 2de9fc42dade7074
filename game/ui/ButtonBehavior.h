#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "game/ui/UIManager.h"

namespace sneaky {

/// Lets a button open and close panels through whichever screen controller the scene has.
class ButtonBehavior : public engine::Component {
public:
    /// Shows `panelToOpen`, hiding the screen's other panels.
    virtual void OpenPanelButton(engine::GameObject& panelToOpen);
    /// Closes the open panel by showing the one to go back to, `previusPanel`.
    virtual void ClosePanelButton(engine::GameObject& previusPanel);

protected:
    /// Finds the first live screen controller of the loaded scenes.
    void OnCreate() override;

    engine::Ref<UIManager> _uIManager;
};

}  // namespace sneaky
