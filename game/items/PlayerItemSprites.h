#pragma once

#include "game/items/DOItem.h"
#include "game/items/ItemType.h"
#include "game/items/SpriteList.h"

namespace sneaky {

/// The equipped looks: per type, a copy of the sprites of the item equipped last.
class PlayerItemSprites {
public:
    SpriteList Hair;
    SpriteList EatFood;
    SpriteList DrinkFood;

    /// Empties all three lists.
    void Clear();
    /// Empties the list of `itemType`; a value out of range does nothing.
    void Clear(ItemType itemType);
    /// Equips `item`: its type's list becomes a copy of its sprites; the other lists stay. An
    /// item of a type out of range changes nothing.
    void SetItems(const DOItem& item);
    /// Empties all three lists, then equips each item into the list of its slot; an item whose
    /// type is not its slot's is logged ("Beret (DOItem)is a EatFood") and leaves it empty.
    void SetItems(const DOItem& hair, const DOItem& eat, const DOItem& drink);

private:
    /// The list of `itemType`, or nullptr for a value out of range.
    SpriteList* ListOf(ItemType itemType);
    void SetItemInSlot(const DOItem& item, ItemType slot);
};

}  // namespace sneaky
