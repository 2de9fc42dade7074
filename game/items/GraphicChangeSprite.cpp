/*
 * Holds an object's look as a list filled through UpdateSprite, and copies an entry to the
 * renderer only in ChangeToSprite, so filling and showing stay separate steps.
 */
#include "game/items/GraphicChangeSprite.h"

#include <string>
#include <utility>

#include "engine/Check.h"
#include "engine/GameObject.h"

namespace sneaky {

void GraphicChangeSprite::OnCreate() {
    // A renderer set by the scene wins; the lookup is only a fallback.
    if (!_spriteRenderer) {
        _spriteRenderer = GetGameObject().GetComponent<engine::SpriteRenderer>();
    }
    engine::Check(static_cast<bool>(_spriteRenderer),
                  GetGameObject().Name() + ": GraphicChangeSprite has no sprite renderer");
}

void GraphicChangeSprite::UpdateSprite(int value, std::shared_ptr<const engine::Sprite> sprite) {
    // Must precede the cast: -1 would become the largest size_t, and index + 1 would wrap to 0 and
    // skip the resize.
    engine::Check(value >= 0, GetGameObject().Name() + ": GraphicChangeSprite::UpdateSprite at " +
                                  std::to_string(value));
    const auto index = static_cast<std::size_t>(value);
    // Grows but never shrinks: value 2 on an empty list gives size 3, with entries 0 and 1 null.
    if (_sprites.size() < index + 1) {
        _sprites.resize(index + 1);
    }
    _sprites[index] = std::move(sprite);
}

void GraphicChangeSprite::ChangeToSprite1() {
    ChangeToSprite(0);
}

void GraphicChangeSprite::ChangeToSprite2() {
    ChangeToSprite(1);
}

std::shared_ptr<const engine::Sprite> GraphicChangeSprite::GetPieceOfBanhSprite() const {
    return SpriteAt(2);
}

std::shared_ptr<const engine::Sprite> GraphicChangeSprite::SpriteAt(std::size_t index) const {
    return index < _sprites.size() ? _sprites[index] : nullptr;
}

void GraphicChangeSprite::ChangeToSprite(std::size_t index) {
    // Covers both a short list and a null entry, as SpriteAt gives nullptr for either.
    if (auto sprite = SpriteAt(index)) {
        _spriteRenderer->Sprite = std::move(sprite);
    }
}

}  // namespace sneaky
