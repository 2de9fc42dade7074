#pragma once

#include <string>

#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "game/items/DOItem.h"

namespace sneaky {

class UIItemTypeManager;

/// One shop item: its picture, its name and a title saying what a click does (Buy, Use) or that
/// it is equipped (Used). An equipped item's row cannot be pressed.
class UIItemButton : public engine::Component {
public:
    DOItem Item;
    engine::Ref<sneaky::UIItemTypeManager> UIItemTypeManager;
    engine::Ref<engine::Image> _avata;
    engine::Ref<engine::Text> _text;
    /// The item's name beside its picture: a look without a picture (bare hair) is still named.
    engine::Ref<engine::Text> _name;
    /// The row's button: not interactable while the item is used.
    engine::Ref<engine::Button> _button;
    /// The box behind the title, coloured by the title so Used does not read like Use.
    engine::Ref<engine::Image> _titleBox;
    engine::Color _buyColor;
    engine::Color _useColor;
    engine::Color _usedColor;

    /// Uses the item when bought, else buys it; then every title of the shop is refreshed.
    void ButtonClick();
    /// The title, its box's colour and whether the row can be pressed, from the item's saved
    /// state.
    void UpdateButtonTitle();

protected:
    /// Shows the item's picture and name.
    void Start() override;

private:
    /// Takes the cost off the saved money and saves the item as bought; refused, with the money
    /// and the item as they were, when the money is short or either could not be saved (which
    /// may be known only a frame or so later).
    void Buy();
    /// Both saves of a purchase are done: it is shown, or what one of them changed is undone.
    void SettlePurchase(bool moneySaved, bool itemSaved);
    /// Equips the item and un-equips the tab's other used item.
    void Use();
    bool IsSavedAs(bool used) const;
    void ShowTitle(const std::string& title, engine::Color box, bool pressable);

    const std::string _usedTitle = "Used";
    const std::string _useTitle = "Use";
    const std::string _buyTitle = "Buy";
};

}  // namespace sneaky
