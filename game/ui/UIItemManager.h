#pragma once

#include <vector>

#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/data/ItemsJson.h"
#include "game/items/DOItems.h"

namespace sneaky {

class UIItemTypeManager;

/// The shop root: keeps the saved item states in step with the catalogue and fills the three
/// tabs. The item file stays the only store of the states.
class UIItemManager : public engine::Component {
public:
    ItemsJson _itemsJS;
    DOItems _itemsMN;
    engine::Ref<UIItemTypeManager> HairItemManager;
    engine::Ref<UIItemTypeManager> EatFoodItemManager;
    engine::Ref<UIItemTypeManager> DrinkItemManager;
    /// The tabs' pages (each holds one tab), inactive until this root has filled the tabs.
    std::vector<engine::Ref<engine::GameObject>> _tabPages;
    /// The buttons that open the pages, in the order of `_tabPages`: the open one is marked.
    std::vector<engine::Ref<engine::Button>> _tabButtons;
    engine::Color _tabColor;
    engine::Color _openTabColor;
    /// Shown for `_notEnoughMoneySeconds` when a purchase is refused for want of money.
    engine::Ref<engine::GameObject> _notEnoughMoney;
    float _notEnoughMoneySeconds = 1.5f;

    /// Every button's title: the hair tab, then the drink tab, then the cake tab.
    void UpdateButtonTitle();
    /// Shows `page` alone among the tab pages and marks its button.
    void OpenTab(engine::GameObject& page);
    /// Tells the player on screen that the money is short, for a moment; a second refusal
    /// meanwhile starts the moment again.
    void ShowNotEnoughMoney();

protected:
    /// Reconciles, fills the tabs, sets the titles, then lets the tabs run their own creation
    /// step (which needs their buttons) and shows the first page.
    void OnCreate() override;

private:
    /// Drops saved ids the catalogue no longer has, appends catalogue items without a saved
    /// state, and always writes the record.
    void CheckItemsJsonWithItemsMN();
    void ShowTabPages();
    engine::Routine HideNotEnoughMoney();

    engine::RoutineHandle _hiding;
};

}  // namespace sneaky
