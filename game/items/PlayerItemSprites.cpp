/*
 * Keeps one sprite list per item type; ListOf picks the list for the single-type calls, and its
 * nullptr makes an unknown type a no-op.
 */
#include "game/items/PlayerItemSprites.h"

#include "engine/Log.h"

namespace sneaky {

void PlayerItemSprites::Clear() {
    Hair.clear();
    EatFood.clear();
    DrinkFood.clear();
}

void PlayerItemSprites::Clear(ItemType itemType) {
    if (SpriteList* list = ListOf(itemType)) {
        list->clear();
    }
}

void PlayerItemSprites::SetItems(const DOItem& item) {
    if (SpriteList* list = ListOf(item.ItemType)) {
        *list = item.ItemSprite;
    }
}

void PlayerItemSprites::SetItems(const DOItem& hair, const DOItem& eat, const DOItem& drink) {
    // Clearing first is what leaves a slot empty when its item is rejected below.
    Clear();
    SetItemInSlot(hair, ItemType::Hair);
    SetItemInSlot(eat, ItemType::EatFood);
    SetItemInSlot(drink, ItemType::DrinkFood);
}

SpriteList* PlayerItemSprites::ListOf(ItemType itemType) {
    switch (itemType) {
        case ItemType::Hair:
            return &Hair;
        case ItemType::EatFood:
            return &EatFood;
        case ItemType::DrinkFood:
            return &DrinkFood;
    }
    // Reached by a value cast from outside the enum.
    return nullptr;
}

void PlayerItemSprites::SetItemInSlot(const DOItem& item, ItemType slot) {
    // SetItems goes by the item's own type, so without this test an EatFood item passed as hair
    // would land in EatFood.
    if (item.ItemType != slot) {
        engine::Log(item.ToString() + "is a " + ItemTypeName(item.ItemType));
        return;
    }
    SetItems(item);
}

}  // namespace sneaky
