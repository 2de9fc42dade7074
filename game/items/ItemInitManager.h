#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/items/GraphicChangeSprite.h"
#include "game/items/SpriteList.h"

namespace sneaky {

/// Hands the equipped looks to the scene's three look holders at the start of every game.
class ItemInitManager : public engine::Component {
public:
    /// Scene data: the holders of the hair, the cake tray's and the milk tea's looks.
    void SetGraphics(engine::Ref<GraphicChangeSprite> hairGraphic,
                     engine::Ref<GraphicChangeSprite> eatGraphic,
                     engine::Ref<GraphicChangeSprite> drinkGraphic);

protected:
    /// Subscribes GameStart to OnGameStart; throws BrokenSceneError naming the object when a
    /// holder is missing.
    void OnCreate() override;
    /// Unsubscribes GameStart.
    void OnDestroy() override;

private:
    /// OnGameStart: copies each equipped list into its holder, entry by entry.
    void GameStart();
    static void Apply(const SpriteList& sprites, GraphicChangeSprite& graphic);

    engine::Ref<GraphicChangeSprite> _hairGraphic;
    engine::Ref<GraphicChangeSprite> _eatGraphic;
    engine::Ref<GraphicChangeSprite> _drinkGraphic;
};

}  // namespace sneaky
