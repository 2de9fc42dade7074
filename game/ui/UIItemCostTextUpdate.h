#pragma once

#include "engine/Ref.h"
#include "game/ui/UITextUpdate.h"

namespace sneaky {

class UIItemButton;

/// Shows the cost of a shop button's item.
class UIItemCostTextUpdate : public UITextUpdate {
public:
    engine::Ref<UIItemButton> _itemButton;

    void ValueUpdateText() override;
};

}  // namespace sneaky
