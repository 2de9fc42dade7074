#pragma once

#include <memory>
#include <utility>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "game/items/SpriteList.h"

namespace sneaky {

/// The sprites one scene object may wear, put on its renderer when the scene asks. The list
/// starts empty with every scene load and is filled at game start. A look asked for that the
/// list does not hold (too short, or an empty entry) leaves the renderer as it is, so the
/// object keeps the sprite the scene gave it.
class GraphicChangeSprite : public engine::Component {
public:
    /// Scene data: the renderer to change; when not set, the one on this object.
    void SetSpriteRenderer(engine::Ref<engine::SpriteRenderer> spriteRenderer) {
        _spriteRenderer = std::move(spriteRenderer);
    }

    /// Makes `sprite` the entry at `value`, padding the list with empty entries up to it; the
    /// renderer is not touched. A negative `value` is a broken caller and throws.
    void UpdateSprite(int value, std::shared_ptr<const engine::Sprite> sprite);
    /// Puts the first sprite on the renderer, when there is one.
    void ChangeToSprite1();
    /// Puts the second sprite on the renderer, when there is one.
    void ChangeToSprite2();
    /// The sprite of a cake piece (the third), or nullptr when the list holds none.
    std::shared_ptr<const engine::Sprite> GetPieceOfBanhSprite() const;

    /// The sprites available to this object, in order.
    const SpriteList& Sprites() const { return _sprites; }

protected:
    /// Falls back on this object's sprite renderer when none was set; throws BrokenSceneError
    /// naming the object when there is none.
    void OnCreate() override;

private:
    std::shared_ptr<const engine::Sprite> SpriteAt(std::size_t index) const;
    void ChangeToSprite(std::size_t index);

    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    SpriteList _sprites;
};

}  // namespace sneaky
