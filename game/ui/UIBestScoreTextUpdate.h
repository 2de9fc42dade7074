#pragma once

#include "game/ui/UITextUpdate.h"

namespace sneaky {

/// Shows the best score saved in the player file.
class UIBestScoreTextUpdate : public UITextUpdate {
public:
    void ValueUpdateText() override;
};

}  // namespace sneaky
