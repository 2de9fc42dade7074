#pragma once

#include "content/ContentData.h"
#include "engine/Ref.h"
#include "engine/World.h"
#include "game/characters/Cat.h"
#include "game/characters/Dog.h"
#include "game/flow/GameState.h"
#include "game/flow/GameplayManager.h"
#include "game/items/GraphicChangeSprite.h"

namespace content {

/// The holders of the three equipped looks, filled by the builders that make their objects.
struct LookHolders {
    engine::Ref<sneaky::GraphicChangeSprite> Hair;
    engine::Ref<sneaky::GraphicChangeSprite> EatFood;
    engine::Ref<sneaky::GraphicChangeSprite> DrinkFood;
};

/// The classroom's builders, one per group of objects, in the order the scene creates them.
/// Each returns what later groups refer to.
engine::Ref<sneaky::GameplayManager> BuildCoordinator(engine::World& world, const ContentData& data,
                                                      sneaky::GameState mode);
/// The canvas with the in-game, pause and end panels and their controller, which it gives the
/// coordinator along with the time score's labels.
void BuildScreens(engine::World& world, const ContentData& data,
                  engine::Ref<sneaky::GameplayManager> coordinator);
void BuildCamera(engine::World& world);
void BuildRoom(engine::World& world);
void BuildClassmates(engine::World& world);
engine::Ref<sneaky::Cat> BuildCat(engine::World& world, const ContentData& data,
                                  engine::Ref<sneaky::GameplayManager> coordinator,
                                  LookHolders& looks);
engine::Ref<sneaky::Dog> BuildTeacher(engine::World& world, const ContentData& data,
                                      engine::Ref<sneaky::GameplayManager> coordinator,
                                      engine::Ref<sneaky::Cat> cat);
void BuildFood(engine::World& world, const ContentData& data,
               engine::Ref<sneaky::GameplayManager> coordinator, engine::Ref<sneaky::Cat> cat,
               LookHolders& looks);
void BuildPaw(engine::World& world);
/// The first game's lesson, over the food, the cat and the teacher built before it.
void BuildTutorial(engine::World& world, engine::Ref<sneaky::Cat> cat,
                   engine::Ref<sneaky::Dog> dog);

}  // namespace content
