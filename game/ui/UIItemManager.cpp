/*
 * Builds the shop: it reconciles the saved item states with the catalogue, hands each catalogue
 * item to the tab of its type, links the tabs back to itself, sets the titles and only then
 * activates the pages. Afterwards it switches tabs, refreshes titles and shows the brief money
 * notice.
 */
#include "game/ui/UIItemManager.h"

#include <algorithm>

#include "engine/Routine.h"
#include "game/data/JsonWork.h"
#include "game/data/SaveLock.h"
#include "game/ui/UIItemButton.h"
#include "game/ui/UIItemTypeManager.h"

namespace sneaky {

void UIItemManager::OnCreate() {
    {
        // From the read to the write of the reconciled states: a purchase another copy of the
        // game saves meanwhile is kept.
        const SaveLock lock;
        _itemsJS = JsonWork::ReadJsonItemsManager();
        CheckItemsJsonWithItemsMN();
    }
    for (const DOItem& item : _itemsMN.Items) {
        switch (item.ItemType) {
            case ItemType::Hair:
                HairItemManager->AddItemButton(item);
                break;
            case ItemType::EatFood:
                EatFoodItemManager->AddItemButton(item);
                break;
            case ItemType::DrinkFood:
                DrinkItemManager->AddItemButton(item);
                break;
        }
    }
    // Linked before the pages are activated: a tab's creation step may click a button, and that
    // click reaches this root through the link.
    for (const auto& tab : {HairItemManager, EatFoodItemManager, DrinkItemManager}) {
        tab->UIItemManager = *this;
    }
    UpdateButtonTitle();
    ShowTabPages();
}

void UIItemManager::CheckItemsJsonWithItemsMN() {
    std::vector<bool> found(_itemsJS.Ids.size(), false);
    for (std::size_t i = 0; i < found.size(); ++i) {
        found[i] = std::any_of(_itemsMN.Items.begin(), _itemsMN.Items.end(),
                               [&](const DOItem& item) { return item.Id == _itemsJS.Ids[i]; });
    }
    // Goes from the end so that an erase shifts only entries already visited: with flags true,
    // false, false it removes index 2, then 1, and the flags still line up. The three lists are
    // parallel, so each loses the same position.
    for (std::size_t i = found.size(); i-- > 0;) {
        if (!found[i]) {
            const auto at = static_cast<std::ptrdiff_t>(i);
            _itemsJS.Ids.erase(_itemsJS.Ids.begin() + at);
            _itemsJS.IsPurchareds.erase(_itemsJS.IsPurchareds.begin() + at);
            _itemsJS.IsUseds.erase(_itemsJS.IsUseds.begin() + at);
        }
    }
    // Not only when fewer ids remain than there are items: with a duplicate saved id the counts
    // can match while an item has no state, and such an item could never stay bought.
    for (const DOItem& item : _itemsMN.Items) {
        if (!_itemsJS.IndexOf(item.Id)) {
            _itemsJS.Add(item.Id);
        }
    }
    JsonWork::WriteJsonItem(_itemsJS);
}

void UIItemManager::UpdateButtonTitle() {
    for (const auto& tab : {HairItemManager, DrinkItemManager, EatFoodItemManager}) {
        for (const auto& button : tab->UIItemButtons) {
            button->UpdateButtonTitle();
        }
    }
}

void UIItemManager::ShowTabPages() {
    // Pages about to be hidden are activated too, so that their tabs' creation steps run; OpenTab
    // then leaves only the first one on.
    for (const auto& page : _tabPages) {
        page->SetActive(true);
    }
    if (!_tabPages.empty()) {
        OpenTab(*_tabPages.front());
    }
}

void UIItemManager::OpenTab(engine::GameObject& page) {
    for (std::size_t i = 0; i < _tabPages.size(); ++i) {
        const bool open = _tabPages[i].Get() == &page;
        _tabPages[i]->SetActive(open);
        // With fewer buttons than pages, the remaining pages still switch, just without a mark.
        if (i < _tabButtons.size()) {
            _tabButtons[i]->Normal.Color = open ? _openTabColor : _tabColor;
        }
    }
}

void UIItemManager::ShowNotEnoughMoney() {
    if (!_notEnoughMoney) {
        return;
    }
    // A pending hide would cut the new notice short: refusals at 0 and 1 seconds, with the default
    // 1.5, must hide it at 2.5 and not at 1.5.
    StopRoutine(_hiding);
    _notEnoughMoney->SetActive(true);
    _hiding = StartRoutine(HideNotEnoughMoney());
}

engine::Routine UIItemManager::HideNotEnoughMoney() {
    co_await engine::WaitForSeconds(_notEnoughMoneySeconds);
    _notEnoughMoney->SetActive(false);
}

}  // namespace sneaky
