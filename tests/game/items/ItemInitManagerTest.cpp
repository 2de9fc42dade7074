/*
 * Loads a small gameplay scene and checks that each look holder ends up with the sprites equipped
 * in the player data. The looks travel from the fixture's `equipped` lists through Build into
 * PlayerDataManager, and once GameStarter raises OnGameStart, on to the holders and their
 * renderers. Build runs at each load of that scene, so a test fills `equipped` before it calls
 * Load. The last test loads broken scenes in worlds of its own instead.
 */
#include "game/items/ItemInitManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Check.h"
#include "engine/SpriteRenderer.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/DontDestroyOnLoad.h"
#include "game/flow/GameManager.h"
#include "game/items/ShowEquippedLook.h"
#include "tests/game/GameFixture.h"
#include "tests/game/items/Looks.h"
#include "tests/support/TestWorld.h"

namespace sneaky::testing {
namespace {

/// Stands in for the gameplay coordinator: its first frame starts the game.
class GameStarter : public engine::Component {
protected:
    void Start() override { GameManager::Instance()->OnGameStart.Raise(); }
};

// The "template" art marks an untouched holder: a test that still reads it knows no look was
// applied. The scene owns the returned component, so the reference is good only while the holder
// exists.
GraphicChangeSprite& AddHolder(engine::World& scene, const std::string& name) {
    engine::GameObject& holder = scene.CreateObject(name);
    holder.AddComponent<engine::SpriteRenderer>().Sprite = Art("template");
    auto& graphic = holder.AddComponent<GraphicChangeSprite>();
    holder.AddComponent<ShowEquippedLook>();
    return graphic;
}

// A gameplay scene cut down to the looks: the persistent managers, the coordinator with the item
// init manager, and the three holders, each showing its look.
class GameItemsItemInitManager : public GameFixture {
protected:
    void SetUp() override {
        world.SetBuildSettings({[this](engine::World& scene) { Build(scene); }});
    }

    void Build(engine::World& scene) {
        engine::GameObject& managers = scene.CreateObject("Managers");
        auto& gameManager = managers.AddComponent<GameManager>();
        managers.AddComponent<DontDestroyOnLoad>();
        auto& playerDataManager = managers.AddComponent<PlayerDataManager>();
        playerDataManager.GetPlayerItem() = equipped;
        gameManager.PlayerDataManager = playerDataManager;

        engine::GameObject& coordinator = scene.CreateObject("Coordinator");
        coordinator.AddComponent<GameStarter>();
        auto& init = coordinator.AddComponent<ItemInitManager>();
        init.SetGraphics(AddHolder(scene, "CatHair"), AddHolder(scene, "Tray"),
                         AddHolder(scene, "CupLook"));
    }

    GraphicChangeSprite& Holder(const char* name) const {
        return *world.Find(name)->GetComponent<GraphicChangeSprite>();
    }
    std::string Shown(const char* name) const {
        return world.Find(name)->GetComponent<engine::SpriteRenderer>()->Sprite->Name;
    }

    PlayerItemSprites equipped;
};

TEST_F(GameItemsItemInitManager, AtGameStartEachHolderGetsItsEquippedLookAndShowsIt) {
    equipped.EatFood = Arts({"t1", "t2", "p"});
    equipped.DrinkFood = Arts({"tea_taro_cup"});
    Load(0);

    EXPECT_EQ(Names(Holder("Tray").Sprites()), (NameList{"t1", "t2", "p"}));
    // Compared with the very entry, not by name: the piece is index 2, "p", the last of the tray's
    // three, while the renderer starts on index 0, "t1".
    EXPECT_EQ(Holder("Tray").GetPieceOfBanhSprite(), equipped.EatFood[2]);
    EXPECT_EQ(Shown("Tray"), "t1");
    EXPECT_EQ(Shown("CupLook"), "tea_taro_cup");
    EXPECT_TRUE(Holder("CatHair").Sprites().empty()) << "an empty list changes nothing";
    EXPECT_EQ(Shown("CatHair"), "template");
}

TEST_F(GameItemsItemInitManager,
       EachGameLoadAppliesTheLooksEquippedSinceAndTheOldSceneHearsNoMore) {
    equipped.Hair = Arts({"hair_none"});
    Load(0);
    GameManager::Instance()->PlayerDataManager->SetPlayerItems(
        Item("Beret", ItemType::Hair, {"hair_beret"}));

    // Build runs again and still offers "hair_none" from `equipped`, so "hair_beret" can come only
    // from the player data changed after the first load.
    Load(0);
    EXPECT_EQ(Names(Holder("CatHair").Sprites()), NameList{"hair_beret"});
    EXPECT_EQ(Shown("CatHair"), "hair_beret");
    // Both loads created an ItemInitManager; if the first were still subscribed after its scene
    // ended, this would be 2.
    EXPECT_EQ(GameManager::Instance()->OnGameStart.SubscriptionCount(), 1u);
}

TEST_F(GameItemsItemInitManager, AMissingHolderIsABrokenSceneNamingTheObject) {
    const struct {
        const char* Name;
        std::function<void(engine::World&)> Build;
    } cases[] = {
        {"Coordinator",
         [](engine::World& scene) {
             auto& init = scene.CreateObject("Coordinator").AddComponent<ItemInitManager>();
             // SetGraphics takes hair, tray and cup in that order, so the tray is left out here,
             // and the error has to name the object carrying the manager.
             init.SetGraphics(AddHolder(scene, "CatHair"), nullptr, AddHolder(scene, "CupLook"));
         }},
        {"CatHair",
         [](engine::World& scene) {
             // This holder has no GraphicChangeSprite, so here the error has to name the holder
             // itself.
             engine::GameObject& hair = scene.CreateObject("CatHair");
             hair.AddComponent<engine::SpriteRenderer>();
             hair.AddComponent<ShowEquippedLook>();
         }},
    };
    for (const auto& c : cases) {
        TestWorld broken;
        broken.World().SetBuildSettings({c.Build});
        // Kept outside the try: the error is expected from the first frame, and one thrown by the
        // load would fail the test.
        broken.World().LoadScene(0);
        try {
            broken.Step();
            ADD_FAILURE() << c.Name << " was accepted";
        } catch (const engine::BrokenSceneError& error) {
            EXPECT_NE(std::string(error.what()).find(c.Name), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace sneaky::testing
