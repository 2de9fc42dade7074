/*
 * Checks how a component keeps a list of sprites by index and puts them on a SpriteRenderer.
 * UpdateSprite only fills the list; the renderer changes when ChangeToSprite1 shows index 0 or
 * ChangeToSprite2 shows index 1, while index 2 is handed out as the piece. The tests also cover
 * which renderer is used and what happens when there is none.
 */
#include "game/items/GraphicChangeSprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Check.h"
#include "engine/World.h"
#include "tests/game/items/Looks.h"
#include "tests/support/TestWorld.h"

namespace sneaky::testing {
namespace {

class GameItemsGraphicChangeSprite : public ::testing::Test {
protected:
    TestWorld test;
    engine::World& world = test.World();
    engine::GameObject& tray = world.CreateObject("Tray");
    engine::SpriteRenderer& renderer = tray.AddComponent<engine::SpriteRenderer>();
    // Must stay below the renderer: members are built in order, and adding this component to an
    // object without a SpriteRenderer throws.
    GraphicChangeSprite& graphic = tray.AddComponent<GraphicChangeSprite>();

    void SetUp() override { renderer.Sprite = Art("template"); }
};

TEST_F(GameItemsGraphicChangeSprite, StoringPastTheEndPadsWithEmptyEntriesAndKeepsTheRest) {
    const auto s = Art("s");
    // Storing at 3 in an empty list makes it four long, with 0 to 2 left empty.
    graphic.UpdateSprite(3, s);
    EXPECT_EQ(Names(graphic.Sprites()), (NameList{"", "", "", "s"}));
    EXPECT_EQ(graphic.Sprites()[3], s);

    graphic.UpdateSprite(1, Art("b"));
    EXPECT_EQ(Names(graphic.Sprites()), (NameList{"", "b", "", "s"}));
    EXPECT_EQ(renderer.Sprite->Name, "template") << "storing does not touch the renderer";
    EXPECT_THROW(graphic.UpdateSprite(-1, s), engine::BrokenSceneError);
}

TEST_F(GameItemsGraphicChangeSprite, EachLookPutsItsSpriteOnTheRenderer) {
    graphic.UpdateSprite(0, Art("t1"));
    graphic.UpdateSprite(1, Art("t2"));
    graphic.UpdateSprite(2, Art("p"));
    graphic.ChangeToSprite2();
    EXPECT_EQ(renderer.Sprite->Name, "t2");
    graphic.ChangeToSprite1();
    EXPECT_EQ(renderer.Sprite->Name, "t1");
    EXPECT_EQ(graphic.GetPieceOfBanhSprite()->Name, "p");
}

// A look the list does not hold keeps the scene's own sprite instead of blanking the object.
TEST_F(GameItemsGraphicChangeSprite, ALookTheListLacksLeavesTheRendererAndGivesNoPiece) {
    const struct {
        std::vector<std::string> Stored;
        const char* AfterSprite1;
        const char* AfterSprite2;
    } cases[] = {
        {{}, "template", "template"},
        {{"a"}, "a", "a"},
        {{"", "b"}, "template", "b"},
        {{"a", "b", ""}, "a", "b"},
    };
    // The second look is asked for after the first, so where only index 1 is lacking the renderer
    // keeps "a" and does not go back to "template".
    for (const auto& c : cases) {
        renderer.Sprite = Art("template");
        // A new component starts with an empty list, but it shares the tray's renderer with the
        // earlier ones, hence the reset above.
        GraphicChangeSprite& fresh = tray.AddComponent<GraphicChangeSprite>();
        for (std::size_t i = 0; i < c.Stored.size(); ++i) {
            fresh.UpdateSprite(static_cast<int>(i),
                               c.Stored[i].empty() ? nullptr : Art(c.Stored[i]));
        }
        fresh.ChangeToSprite1();
        EXPECT_EQ(renderer.Sprite->Name, c.AfterSprite1) << c.Stored.size();
        fresh.ChangeToSprite2();
        EXPECT_EQ(renderer.Sprite->Name, c.AfterSprite2) << c.Stored.size();
        EXPECT_EQ(fresh.GetPieceOfBanhSprite(), nullptr) << c.Stored.size();
    }
}

TEST_F(GameItemsGraphicChangeSprite, TheRendererGivenInTheSceneWinsOverTheObjectsOwn) {
    engine::SpriteRenderer* look = nullptr;
    // The cup has a renderer of its own and a second one on its child, so the two can be told
    // apart. The builder fills `look`, which is null until the scene is loaded.
    world.SetBuildSettings({[&look](engine::World& scene) {
        engine::GameObject& cup = scene.CreateObject("Cup");
        cup.AddComponent<engine::SpriteRenderer>();
        engine::GameObject& child = scene.CreateObject("CupLook", &cup.GetTransform());
        look = &child.AddComponent<engine::SpriteRenderer>();
        cup.AddComponent<GraphicChangeSprite>().SetSpriteRenderer(look);
    }});
    world.LoadScene(0);
    test.Step();
    auto& cupGraphic = *world.Find("Cup")->GetComponent<GraphicChangeSprite>();
    cupGraphic.UpdateSprite(0, Art("tea_taro_cup"));
    cupGraphic.ChangeToSprite1();
    ASSERT_NE(look->Sprite, nullptr);
    EXPECT_EQ(look->Sprite->Name, "tea_taro_cup");
    // The cup's own renderer got nothing, so the sprite went to the given one alone.
    EXPECT_EQ(world.Find("Cup")->GetComponent<engine::SpriteRenderer>()->Sprite, nullptr);
}

TEST_F(GameItemsGraphicChangeSprite, AnObjectWithoutASpriteRendererIsABrokenScene) {
    engine::GameObject& bare = world.CreateObject("CatHair");
    try {
        bare.AddComponent<GraphicChangeSprite>();
        // Reached only if adding the component did not throw. The message is checked too, since it
        // has to name the object at fault.
        ADD_FAILURE() << "accepted";
    } catch (const engine::BrokenSceneError& error) {
        EXPECT_NE(std::string(error.what()).find("CatHair"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace sneaky::testing
