#include "content/scenes/classroom/ClassroomLayout.h"
#include "content/scenes/classroom/ClassroomObjects.h"
#include "content/scenes/classroom/SceneParts.h"
#include "content/scenes/classroom/SortingOrder.h"
#include "engine/Collider2D.h"
#include "engine/Rigidbody2D.h"
#include "game/hand/Hand.h"
#include "game/hand/TraSuaInteract.h"
#include "game/rules/FoodManager.h"

namespace content {

void BuildFood(engine::World& world, const ContentData& data,
               engine::Ref<sneaky::GameplayManager> coordinator, engine::Ref<sneaky::Cat> cat) {
    engine::GameObject& cup = MakeObject(world, "Cup", layout::kCup);
    cup.SetTag("Food");
    auto& body = cup.AddComponent<engine::Rigidbody2D>();
    body.SetFreezeRotation(true);  // a cup of milk tea stays upright
    cup.AddComponent<engine::BoxCollider2D>().Size = layout::kCupSize;
    cup.AddComponent<sneaky::TraSuaInteract>().Cat = cat;
    // The visible cup is its first child, which moves to the cat's mouth while it drinks.
    engine::GameObject& look = MakeObject(world, "CupLook", layout::kCup, &cup.GetTransform());
    AddSprite(look, MakeSprite("tea_milk_cup", layout::kCupSize), sorting::kFood);

    coordinator->GetGameObject().GetComponent<sneaky::FoodManager>()->SetWatchedFood(
        {engine::Ref<engine::GameObject>(cup)}, data.FoodHeightLimit);
}

void BuildPaw(engine::World& world) {
    engine::GameObject& paw = MakeObject(world, "Paw", layout::kPawStart);
    paw.SetTag("Hand");
    AddSprite(paw, MakeSprite("paw", {0.9f, 0.9f}), sorting::kPaw);
    paw.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& trigger = paw.AddComponent<engine::CircleCollider2D>();
    trigger.Radius = layout::kPawRadius;
    trigger.IsTrigger = true;
    paw.AddComponent<sneaky::Hand>();
    // The paw's own sprite is hidden by the paw; this one is what the player sees.
    AddSprite(MakeObject(world, "PawSprite", layout::kPawStart, &paw.GetTransform()),
              MakeSprite("paw", {0.9f, 0.9f}), sorting::kPaw);
}

}  // namespace content
