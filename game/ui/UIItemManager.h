#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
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

    /// Every button's title: the hair tab, then the drink tab, then the cake tab.
    void UpdateButtonTitle();
    /// Shows `page` alone among the tab pages.
    void OpenTab(engine::GameObject& page);

protected:
    /// Reconciles, fills the tabs, sets the titles, then lets the tabs run their own creation
    /// step (which needs their buttons) and shows the first page.
    void OnCreate() override;

private:
    /// Drops saved ids the catalogue no longer has, appends catalogue items without a saved
    /// state, and always writes the record.
    void CheckItemsJsonWithItemsMN();
    void ShowTabPages();
};

}  // namespace sneaky
