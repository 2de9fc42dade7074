#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace sneaky {

/// Base of the screen controllers: shows one panel of the screen while hiding the others, sets
/// the panels' first-load visibility and leaves the scene through Restart or Menu.
class UIManager : public engine::Component {
public:
    /// Objects hidden when the screen is first set up.
    std::vector<engine::Ref<engine::GameObject>> _dontShowInFirstLoad;
    /// The screen's panels, of which ShowPanel keeps at most one shown.
    std::vector<engine::Ref<engine::GameObject>> _panels;

    /// Shows or hides `panel` (which need not be one of `_panels`); showing it hides every
    /// other shown panel of `_panels`.
    void ShowPanel(bool isShow, engine::GameObject& panel);
    /// Plays the current scene again; the load takes effect at the next frame.
    void RestartButton();
    /// Goes back to the menu (scene 0) and stops the classroom, eating and time-up sounds at once.
    void MenuButton();

protected:
    UIManager() = default;

    /// First-load visibility: `_dontShowInFirstLoad` hidden, every other panel shown.
    void InitPanelActive();
    /// Applies the first-load visibility.
    void Start() override;
};

}  // namespace sneaky
