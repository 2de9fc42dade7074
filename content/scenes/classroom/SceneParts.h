#pragma once

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/items/GraphicChangeSprite.h"

namespace content {

/// An object at a world position, under `parent` when given.
engine::GameObject& MakeObject(engine::World& world, std::string name, engine::Vector3 at,
                               engine::Transform* parent = nullptr);

/// A sprite asset: the art file's name and its size in world units.
std::shared_ptr<const engine::Sprite> MakeSprite(std::string name, engine::Vector2 size);

/// Adds a sprite renderer drawing `sprite` at `sortingOrder`.
engine::SpriteRenderer& AddSprite(engine::GameObject& object,
                                  std::shared_ptr<const engine::Sprite> sprite, int sortingOrder);

/// Makes `object` a holder of an equipped look: its renderer starts with `fallback` and shows the
/// equipped look once the game has started.
engine::Ref<sneaky::GraphicChangeSprite> BuildLookHolder(
    engine::GameObject& object, std::shared_ptr<const engine::Sprite> fallback, int sortingOrder);

}  // namespace content
