/*
 * Small helpers that the classroom's builders share to create objects, sprites and holders of
 * equipped looks. They return references to what they add, so a builder can go on setting it up.
 */
#include "content/scenes/classroom/SceneParts.h"

#include "game/items/ShowEquippedLook.h"

namespace content {

engine::GameObject& MakeObject(engine::World& world, std::string name, engine::Vector3 at,
                               engine::Transform* parent) {
    engine::GameObject& object = world.CreateObject(std::move(name), parent);
    // Set after the parent, as a world position: the cup's look, given the cup's own position,
    // lands on the cup and is not offset from it a second time.
    object.GetTransform().SetPosition(at);
    return object;
}

// Each call makes a new sprite, even for a name used before; the renderers then share it as const.
std::shared_ptr<const engine::Sprite> MakeSprite(std::string name, engine::Vector2 size) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->Name = std::move(name);
    sprite->Size = size;
    return sprite;
}

engine::SpriteRenderer& AddSprite(engine::GameObject& object,
                                  std::shared_ptr<const engine::Sprite> sprite, int sortingOrder) {
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.Sprite = std::move(sprite);
    renderer.SortingOrder = sortingOrder;
    return renderer;
}

engine::Ref<sneaky::GraphicChangeSprite> BuildLookHolder(
    engine::GameObject& object, std::shared_ptr<const engine::Sprite> fallback, int sortingOrder) {
    // The renderer goes on first, so the two components that follow find it on the object.
    AddSprite(object, std::move(fallback), sortingOrder);
    auto& holder = object.AddComponent<sneaky::GraphicChangeSprite>();
    object.AddComponent<sneaky::ShowEquippedLook>();
    return holder;
}

}  // namespace content
