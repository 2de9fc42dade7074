/*
 * Carries the equipped sprites from the player data to the scene's holders. OnCreate checks the
 * holders and subscribes, so GameStart can dereference them unchecked when OnGameStart is raised.
 * Only the holders' lists change here; a renderer changes when a holder is asked for a sprite.
 */
#include "game/items/ItemInitManager.h"

#include <utility>

#include "engine/Check.h"
#include "engine/GameObject.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManager.h"

namespace sneaky {

void ItemInitManager::SetGraphics(engine::Ref<GraphicChangeSprite> hairGraphic,
                                  engine::Ref<GraphicChangeSprite> eatGraphic,
                                  engine::Ref<GraphicChangeSprite> drinkGraphic) {
    _hairGraphic = std::move(hairGraphic);
    _eatGraphic = std::move(eatGraphic);
    _drinkGraphic = std::move(drinkGraphic);
}

void ItemInitManager::OnCreate() {
    engine::Check(
        _hairGraphic && _eatGraphic && _drinkGraphic,
        GetGameObject().Name() + ": ItemInitManager needs its hair, eat and drink graphics");
    GameManager::Instance()->OnGameStart.Subscribe(*this, &ItemInitManager::GameStart);
}

void ItemInitManager::OnDestroy() {
    // The manager may already be gone when this object is destroyed, so the pointer is tested
    // before use.
    if (GameManager* gameManager = GameManager::Instance().Get()) {
        gameManager->OnGameStart.Unsubscribe(*this, &ItemInitManager::GameStart);
    }
}

void ItemInitManager::GameStart() {
    const PlayerItemSprites& items = GameManager::Instance()->PlayerDataManager->GetPlayerItem();
    Apply(items.Hair, *_hairGraphic);
    Apply(items.EatFood, *_eatGraphic);
    Apply(items.DrinkFood, *_drinkGraphic);
}

// Overwrites from index 0 up to the list's size; entries the holder has beyond that stay. An empty
// list changes nothing.
void ItemInitManager::Apply(const SpriteList& sprites, GraphicChangeSprite& graphic) {
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        graphic.UpdateSprite(static_cast<int>(i), sprites[i]);
    }
}

}  // namespace sneaky
