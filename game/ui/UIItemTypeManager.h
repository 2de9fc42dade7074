#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "game/items/DOItem.h"
#include "game/items/ItemType.h"

namespace sneaky {

class UIItemButton;
class UIItemManager;

/// One shop tab: a button per catalogue item of its type, stacked in a vertical layout. Its
/// object must first become active after the shop root's creation step, which gives it its
/// buttons and the back reference.
class UIItemTypeManager : public engine::Component {
public:
    /// The object name of `item`'s row, which scripts click it by.
    static std::string ButtonNameOf(const DOItem& item);
    sneaky::ItemType ItemType = sneaky::ItemType::Hair;
    /// In catalogue order.
    std::vector<engine::Ref<UIItemButton>> UIItemButtons;
    /// Builds one item button: an object with a UIItemButton whose picture and title are set.
    engine::Prefab _uIItemButtonTemplate;
    engine::Ref<sneaky::UIItemManager> UIItemManager;

    /// Adds a button for `item`; an item of another type is logged and gets none.
    void AddItemButton(const DOItem& item);
    /// Buys the free items, equips the first bought one when none is used, and applies the used
    /// item's look.
    void SetItemForPlayer();

protected:
    void OnCreate() override;

private:
    /// The list box is as tall as its buttons with their spacing.
    void SetHeightForHandleBox();
    /// The object's name and the class name in parentheses.
    std::string Description() const;
};

}  // namespace sneaky
