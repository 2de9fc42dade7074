/*
 * Turns a press on the tray into a new piece of cake. The trigger callbacks record in
 * IsCloseToHand whether an object tagged Hand is in contact, Press reads that flag, and
 * BreakOffPiece copies the template at the tray's own position and passes on the look and the cat.
 */
#include "game/hand/BanhNuocCotDuaInteract.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/characters/Cat.h"
#include "game/hand/PieceOfBanh.h"
#include "game/items/GraphicChangeSprite.h"

namespace sneaky {

namespace {

constexpr float kFullTurnDegrees = 360.0f;

}  // namespace

void BanhNuocCotDuaInteract::Press() {
    Interactable::Press();
    // The base step has run by now, so a press without contact still opens the cat's mouth but
    // makes no piece.
    if (!IsCloseToHand) {
        return;
    }
    Cat->CatAnimator->OpenMouthAnimation();
    BreakOffPiece();
}

void BanhNuocCotDuaInteract::BreakOffPiece() {
    const float angle = engine::Random::Value(0.0f, kFullTurnDegrees);
    engine::GameObject& piece =
        GetWorld().Instantiate(_banhTemplate, GetTransform().Position(), angle);
    // Without an equipped cake look the piece keeps its template's sprite.
    const auto* looks = GetGameObject().GetComponent<GraphicChangeSprite>();
    if (auto sprite = looks ? looks->GetPieceOfBanhSprite() : nullptr) {
        piece.GetComponent<engine::SpriteRenderer>()->Sprite = std::move(sprite);
    }
    auto* pieceOfBanh = piece.GetComponent<PieceOfBanh>();
    engine::Check(pieceOfBanh != nullptr, "the tray's template makes no PieceOfBanh");
    // The piece's own press and bite reach everything through Cat, so it must be set before the
    // paw or the mouth touches the piece.
    pieceOfBanh->Cat = Cat;
}

void BanhNuocCotDuaInteract::OnTriggerBegin(engine::Collider2D& other) {
    if (other.GetGameObject().CompareTag("Hand")) {
        IsCloseToHand = true;
    }
}

void BanhNuocCotDuaInteract::OnTriggerEnd(engine::Collider2D& other) {
    if (other.GetGameObject().CompareTag("Hand")) {
        IsCloseToHand = false;
    }
}

}  // namespace sneaky
