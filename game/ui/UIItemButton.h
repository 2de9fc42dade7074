#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "game/items/DOItem.h"

namespace sneaky {

class UIItemTypeManager;

/// One shop item: its picture and a title saying what a click does (Buy, Use) or that it is
/// equipped (Used).
class UIItemButton : public engine::Component {
public:
    DOItem Item;
    engine::Ref<sneaky::UIItemTypeManager> UIItemTypeManager;
    engine::Ref<engine::Image> _avata;
    engine::Ref<engine::Text> _text;

    /// Uses the item when bought, else buys it; then every title of the shop is refreshed.
    void ButtonClick();
    /// The title from the item's saved state.
    void UpdateButtonTitle();

protected:
    /// Shows the item's picture.
    void Start() override;

private:
    /// Takes the cost off the saved money and saves the item as bought; refused, with the money
    /// and the item as they were, when the money is short or either could not be saved.
    void Buy();
    /// Equips the item and un-equips the tab's other used item.
    void Use();
    bool IsSavedAs(bool used) const;

    const std::string _usedTitle = "Used";
    const std::string _useTitle = "Use";
    const std::string _buyTitle = "Buy";
};

}  // namespace sneaky
