/*
 * Builds sprites, sprite lists and items from plain names, and turns a list back into names, so
 * that tests can state looks as text. Names undoes Arts: Names(Arts({"a", "b"})) is {"a", "b"}.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "game/items/DOItem.h"
#include "game/items/ItemType.h"
#include "game/items/SpriteList.h"

namespace sneaky::testing {

using NameList = std::vector<std::string>;

// Each call makes a new sprite, so two arts of the same name are different objects; compare them
// through Names.
inline std::shared_ptr<const engine::Sprite> Art(std::string name) {
    return std::make_shared<const engine::Sprite>(engine::Sprite{std::move(name)});
}

/// One sprite per name, in order.
inline SpriteList Arts(const std::vector<std::string>& names) {
    SpriteList sprites;
    for (const std::string& name : names) {
        sprites.push_back(Art(name));
    }
    return sprites;
}

inline DOItem Item(std::string name, ItemType type, const std::vector<std::string>& sprites) {
    DOItem item;
    item.Name = std::move(name);
    item.ItemType = type;
    item.ItemSprite = Arts(sprites);
    return item;
}

/// The sprites' art names in order, "" for an empty entry.
inline NameList Names(const SpriteList& sprites) {
    NameList names;
    for (const auto& sprite : sprites) {
        names.push_back(sprite ? sprite->Name : "");
    }
    return names;
}

}  // namespace sneaky::testing
