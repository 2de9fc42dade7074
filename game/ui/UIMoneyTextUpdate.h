#pragma once

#include "game/ui/UITextUpdate.h"

namespace sneaky {

/// Shows the money saved in the player file.
class UIMoneyTextUpdate : public UITextUpdate {
public:
    void ValueUpdateText() override;
};

}  // namespace sneaky
