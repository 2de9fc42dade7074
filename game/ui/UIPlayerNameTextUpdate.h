#pragma once

#include "game/ui/UITextUpdate.h"

namespace sneaky {

/// Shows the name saved in the player file, or says that there is none yet.
class UIPlayerNameTextUpdate : public UITextUpdate {
public:
    void ValueUpdateText() override;
};

}  // namespace sneaky
