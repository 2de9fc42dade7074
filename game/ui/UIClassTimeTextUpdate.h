#pragma once

#include "engine/Ref.h"
#include "game/ui/UITextUpdate.h"

namespace sneaky {

class EndGameByClassTimeManager;

/// Shows the class time left in story mode, counting down to 0.
class UIClassTimeTextUpdate : public UITextUpdate {
public:
    /// The story mode's end-of-game manager; without it the label keeps its text.
    engine::Ref<EndGameByClassTimeManager> _classTimeManager;

    void ValueUpdateText() override;
};

}  // namespace sneaky
