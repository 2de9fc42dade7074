/*
 * Builds what the player handles: the cake tray, the milk tea cup and the paw. The tray and the
 * cup each get the cat and a holder for their equipped look, which goes back to the scene through
 * LookHolders. Pieces of cake are not made here but described by a prefab that the tray keeps as
 * its template. The cup and the paw are each split in two, a body for physics and a separate look
 * that the player sees.
 */
#include "content/looks/PawLook.h"
#include "content/scenes/classroom/ClassroomLayout.h"
#include "content/scenes/classroom/ClassroomObjects.h"
#include "content/scenes/classroom/CollisionLayers.h"
#include "content/scenes/classroom/SceneParts.h"
#include "content/scenes/classroom/SortingOrder.h"
#include "engine/Collider2D.h"
#include "engine/Prefab.h"
#include "engine/Rigidbody2D.h"
#include "game/hand/BanhNuocCotDuaInteract.h"
#include "game/hand/Hand.h"
#include "game/hand/PieceOfBanh.h"
#include "game/hand/TraSuaInteract.h"
#include "game/rules/FoodManager.h"

namespace content {

namespace {

// Each press on the tray breaks off a copy of this piece.
engine::Prefab PieceOfBanhPrefab() {
    // The function captures nothing and gets the world as an argument, so it stays valid after
    // this builder has returned.
    return engine::Prefab([](engine::World& world) -> engine::GameObject& {
        engine::GameObject& piece = world.CreateObject("PieceOfBanh");
        piece.SetTag("Food");
        // One step above the tray's order, so the two never tie where they overlap.
        AddSprite(piece, MakeSprite("cake_coconut_piece", layout::kPieceSize), sorting::kFood + 1);
        piece.AddComponent<engine::Rigidbody2D>();
        auto& shape = piece.AddComponent<engine::BoxCollider2D>();
        // The shape is 0.1 smaller than the 0.7 by 0.5 picture each way, so a resting piece is
        // drawn 0.05 into the desk top instead of floating on it.
        shape.Size = layout::kPieceColliderSize;
        shape.Layers = collision::kPieces;
        // Leaves out the pieces' own layer and the first layer, where the cup is. Adding either
        // would let pieces stack.
        shape.CollidesWith = collision::kDesk;
        piece.AddComponent<sneaky::PieceOfBanh>();
        return piece;
    });
}

// The tray is a trigger, so a new piece is not pushed out of it and falls onto the desk.
engine::Ref<sneaky::GraphicChangeSprite> BuildTray(engine::World& world,
                                                   engine::Ref<sneaky::Cat> cat) {
    engine::GameObject& tray = MakeObject(world, "Tray", layout::kTray);
    auto& area = tray.AddComponent<engine::BoxCollider2D>();
    // The tray stands on the desk: its centre at -2.1 less half of 0.6 is -2.4, the height of the
    // desk top.
    area.Size = layout::kTraySize;
    area.IsTrigger = true;
    auto& banh = tray.AddComponent<sneaky::BanhNuocCotDuaInteract>();
    banh.Cat = cat;
    banh.SetTemplate(PieceOfBanhPrefab());
    return BuildLookHolder(tray, MakeSprite("cake_coconut_tray", layout::kTraySize),
                           sorting::kFood);
}

}  // namespace

// The coordinator's object must already carry its FoodManager, as BuildCoordinator leaves it,
// because the lookup at the end uses the result without a check.
void BuildFood(engine::World& world, const ContentData& data,
               engine::Ref<sneaky::GameplayManager> coordinator, engine::Ref<sneaky::Cat> cat,
               LookHolders& looks) {
    looks.EatFood = BuildTray(world, cat);
    engine::GameObject& cup = MakeObject(world, "Cup", layout::kCup);
    cup.SetTag("Food");
    auto& body = cup.AddComponent<engine::Rigidbody2D>();
    body.SetFreezeRotation(true);  // a cup of milk tea stays upright
    // Starts at rest on the desk: -1.9 less half of 1.0 is -2.4. It keeps the default layers,
    // unlike the pieces.
    cup.AddComponent<engine::BoxCollider2D>().Size = layout::kCupSize;
    cup.AddComponent<sneaky::TraSuaInteract>().Cat = cat;
    // The visible cup is its first child, which moves to the cat's mouth while it drinks.
    engine::GameObject& look = MakeObject(world, "CupLook", layout::kCup, &cup.GetTransform());
    // The holder sits on the child, so changing the look or moving it to the mouth leaves the
    // cup's body and collider where they are.
    looks.DrinkFood =
        BuildLookHolder(look, MakeSprite("tea_milk_cup", layout::kCupSize), sorting::kFood);

    // Only the cup is on the watched list; pieces are made during play and are not added here.
    coordinator->GetGameObject().GetComponent<sneaky::FoodManager>()->SetWatchedFood(
        {engine::Ref<engine::GameObject>(cup)}, data.FoodHeightLimit);
}

void BuildPaw(engine::World& world) {
    engine::GameObject& paw = MakeObject(world, "Paw", layout::kPawStart);
    paw.SetTag("Hand");
    AddSprite(paw, MakeSprite("paw", layout::kPawSize), sorting::kPawBehindDesk);
    // Kinematic, so gravity and collisions do not move the paw; its position has to be set by
    // code.
    paw.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& trigger = paw.AddComponent<engine::CircleCollider2D>();
    trigger.Radius = layout::kPawRadius;
    // As a trigger it detects the food it overlaps without pushing it away.
    trigger.IsTrigger = true;
    auto& hand = paw.AddComponent<sneaky::Hand>();

    // The paw's own sprite is hidden by the paw; this look is what the player sees.
    engine::GameObject& look = MakeObject(world, "PawLook", layout::kPawHome);
    auto& handLook = AddSprite(look, MakeSprite("paw", layout::kPawSize), sorting::kPawBehindDesk);
    // MakeObject takes world positions, so the offset is added to the look's home. The arm's
    // centre is then at -6.4 and its top at -3.4, which overlaps the paw, whose lower edge is at
    // -3.75, and leaves no gap at the wrist.
    AddSprite(
        MakeObject(world, "PawArm", layout::kPawHome + layout::kPawArmOffset, &look.GetTransform()),
        MakeSprite("paw_arm", layout::kPawArmSize), sorting::kPawBehindDesk);
    auto& pawLook = look.AddComponent<PawLook>();
    pawLook.Paw = hand;
    pawLook.HandRenderer = handLook;
    // Both pictures have the same size, so switching between them does not make the paw grow or
    // shrink.
    pawLook.GripSprite = MakeSprite("paw_grip", layout::kPawSize);
    pawLook.OpenSprite = MakeSprite("paw", layout::kPawSize);
    pawLook.GripSortingOrder = sorting::kPawGripping;
    // The same order the look and its arm start with, so an open paw is back behind the desk.
    pawLook.OpenSortingOrder = sorting::kPawBehindDesk;
    pawLook.Home = layout::kPawHome;
    pawLook.RestingOnDesk = layout::kPawOnDesk;
    pawLook.RestingSortingOrder = sorting::kPawOnDesk;
    pawLook.GripOffset = layout::kPawGripOffset;
}

}  // namespace content
