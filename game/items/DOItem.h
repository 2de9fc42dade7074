#pragma once

#include <cstdint>
#include <string>

#include "game/items/ItemType.h"
#include "game/items/SpriteList.h"

namespace sneaky {

/// One shop item, a data asset of the catalogue: its title, look, sprites and price. Its saved
/// state (bought, equipped) lives in ItemManager.json under its id.
class DOItem {
public:
    /// The item's title in the shop; also its asset name.
    std::string Name;
    sneaky::ItemType ItemType = sneaky::ItemType::Hair;
    /// The look's sprites in order: index 0 is the shop picture, and for EatFood index 2 is the
    /// sprite of a cake piece.
    SpriteList ItemSprite;
    /// Price in money; 0 or less is free.
    std::int32_t Cost = 0;
    /// Stable across runs and distinct in the catalogue: saved states match items by it alone.
    std::int32_t Id = 0;

    /// Saves the item as bought and not equipped. True when saved.
    bool BuyThisItem() const;
    /// Saves the item as bought and equipped. True when saved.
    bool UseThisItem() const;
    /// Saves the item as bought and not equipped. True when saved.
    bool UnUseThisItem() const;

    /// The asset name followed by the class name in parentheses: "Beret (DOItem)".
    std::string ToString() const;

private:
    bool WriteState(bool isPurchared, bool isUsed) const;
};

}  // namespace sneaky
