/*
 * Formats the linked button's item cost as a 64-bit integer on each update.
 */
#include "game/ui/UIItemCostTextUpdate.h"

#include "engine/NumberFormat.h"
#include "game/ui/UIItemButton.h"

namespace sneaky {

void UIItemCostTextUpdate::ValueUpdateText() {
    _value = engine::FormatNumber(std::int64_t{_itemButton->Item.Cost});
}

}  // namespace sneaky
