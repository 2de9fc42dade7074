/*
 * Checks the shipped item catalogue and how its loader refuses wrong entries. The fixture tests
 * compare the loaded items with a fixed table, check sprite sizes and see which looks a new player
 * gets once the menu scene is loaded. The file test works on copies of the content directory,
 * replaces the catalogue in each with a wrong one and reads the error's message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>

#include "content/ContentData.h"
#include "content/ContentError.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneIndex.h"
#include "tests/game/GameFixture.h"
#include "tests/game/items/Looks.h"
#include "tests/support/TempDirectory.h"

namespace sneaky::testing {
namespace {

class GameItemsCatalogue : public GameFixture {
protected:
    const std::vector<DOItem>& Items() const { return data.ItemCatalogue.Items; }
};

// ItemManager.json holds each item's state under its id alone: an id that changes hands loses
// or swaps what players bought.
TEST_F(GameItemsCatalogue, TheShippedItemsKeepTheirIdsAndLooks) {
    // Items are compared by position, so moving one within the catalogue fails here as well as
    // changing it. A new item needs a row at the same place.
    const struct {
        std::int32_t Id;
        const char* Name;
        ItemType Type;
        std::int32_t Cost;
        NameList Sprites;
    } expected[] = {
        {1, "Bare", ItemType::Hair, 0, {"hair_none"}},
        {2, "Beret", ItemType::Hair, 60, {"hair_beret"}},
        {3, "Flower crown", ItemType::Hair, 120, {"hair_flower_crown"}},
        {4, "Pirate bandana", ItemType::Hair, 200, {"hair_bandana"}},
        {11,
         "Coconut cake",
         ItemType::EatFood,
         0,
         {"cake_coconut_tray", "cake_coconut_tray_crumbs", "cake_coconut_piece"}},
        {12,
         "Pandan cake",
         ItemType::EatFood,
         80,
         {"cake_pandan_tray", "cake_pandan_tray_crumbs", "cake_pandan_piece"}},
        {13,
         "Chocolate cake",
         ItemType::EatFood,
         150,
         {"cake_chocolate_tray", "cake_chocolate_tray_crumbs", "cake_chocolate_piece"}},
        {21, "Milk tea", ItemType::DrinkFood, 0, {"tea_milk_cup", "tea_milk_cup_empty"}},
        {22, "Taro tea", ItemType::DrinkFood, 80, {"tea_taro_cup", "tea_taro_cup_empty"}},
        {23, "Matcha tea", ItemType::DrinkFood, 150, {"tea_matcha_cup", "tea_matcha_cup_empty"}},
    };
    // Has to stop the test on a mismatch, since the loop below indexes `expected` by the
    // catalogue's size.
    ASSERT_EQ(Items().size(), std::size(expected));
    std::set<std::int32_t> ids;
    for (std::size_t i = 0; i < Items().size(); ++i) {
        const DOItem& item = Items()[i];
        EXPECT_EQ(item.Id, expected[i].Id) << expected[i].Name;
        EXPECT_EQ(item.Name, expected[i].Name);
        EXPECT_EQ(item.ItemType, expected[i].Type) << item.Name;
        EXPECT_EQ(item.Cost, expected[i].Cost) << item.Name;
        EXPECT_EQ(Names(item.ItemSprite), expected[i].Sprites) << item.Name;
        ids.insert(item.Id);
    }
    EXPECT_EQ(ids.size(), Items().size()) << "ids are distinct";
}

TEST_F(GameItemsCatalogue, EachSpriteIsSizedForWhereItsLookIsDrawn) {
    // Finds the item by id, not by position. An unknown id or a sprite index past the end throws,
    // which fails the test instead of comparing a wrong size.
    const auto sizeOf = [this](std::int32_t id, std::size_t index) {
        for (const DOItem& item : Items()) {
            if (item.Id == id) {
                return item.ItemSprite.at(index)->Size;
            }
        }
        throw std::out_of_range("no item " + std::to_string(id));
    };
    EXPECT_EQ(sizeOf(2, 0), (engine::Vector2{1.6f, 1.0f}));
    EXPECT_EQ(sizeOf(12, 0), (engine::Vector2{2.2f, 0.6f}));
    // The tray with crumbs has the same size as the full tray, so the cake does not change size
    // when one replaces the other.
    EXPECT_EQ(sizeOf(12, 1), (engine::Vector2{2.2f, 0.6f}));
    EXPECT_EQ(sizeOf(12, 2), (engine::Vector2{0.7f, 0.5f})) << "a cake piece";
    EXPECT_EQ(sizeOf(23, 1), (engine::Vector2{0.7f, 1.0f}));
}

// With no purchase made, the looks are those of the items that cost 0: ids 1, 11 and 21, one for
// each type.
TEST_F(GameItemsCatalogue, ANewPlayerWearsTheFreeLooks) {
    UseShippedScenes();
    Load(SceneIndex::Menu);
    const PlayerItemSprites& looks = GameManager::Instance()->PlayerDataManager->GetPlayerItem();
    EXPECT_EQ(Names(looks.Hair), NameList{"hair_none"});
    EXPECT_EQ(Names(looks.EatFood),
              (NameList{"cake_coconut_tray", "cake_coconut_tray_crumbs", "cake_coconut_piece"}));
    EXPECT_EQ(Names(looks.DrinkFood), (NameList{"tea_milk_cup", "tea_milk_cup_empty"}));
}

TEST(GameItemsCatalogueFile, AWrongItemIsAContentErrorNamingTheFileAndTheItem) {
    // Correct by itself; it is there so that the first case can repeat its id. The error then has
    // to name the second item, "Beret", not this one.
    const char* const valid = R"({"id": 1, "Name": "Bare", "ItemType": "Hair", "Cost": 0,
                                  "ItemSprite": ["hair_none"]})";
    const struct {
        std::string Items;
        const char* Problem;
        const char* Item;
    } cases[] = {
        {std::string(valid) + R"(, {"id": 1, "Name": "Beret", "ItemType": "Hair", "Cost": 60,
                                     "ItemSprite": ["hair_beret"]})",
         "duplicate id", "\"Beret\""},
        {R"({"id": 5, "Name": "Top hat", "ItemType": "Hat", "Cost": 10, "ItemSprite": ["x"]})",
         "unknown ItemType \"Hat\"", "\"Top hat\""},
        {R"({"id": 11, "Name": "Coconut cake", "ItemType": "EatFood", "Cost": 0,
             "ItemSprite": ["tray", "crumbs"]})",
         "three sprites", "\"Coconut cake\""},
        {R"({"id": 7, "Name": "Free", "ItemType": "Hair", "ItemSprite": []})", "Cost", ""},
    };
    for (const auto& c : cases) {
        // Each case needs an empty directory, as copying onto a file that already exists is an
        // error.
        TempDirectory directory;
        // The other content files stay as shipped, so the catalogue is the only thing the load can
        // object to.
        for (const auto& file : std::filesystem::directory_iterator(SNEAKY_CONTENT_DATA_DIR)) {
            std::filesystem::copy(file, directory.Path() / file.path().filename());
        }
        // The unnamed stream is closed at the end of this statement, so the whole text is in the
        // file before the load reads it.
        std::ofstream(directory.Path() / "ItemCatalogue.json", std::ios::trunc)
            << "{\"Items\": [" << c.Items << "]}";
        try {
            content::ContentData::Load(directory.Path());
            // Reached only when the load succeeds. An exception of another type is not caught here
            // and fails the test as well.
            ADD_FAILURE() << c.Problem << " was accepted";
        } catch (const content::ContentError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("ItemCatalogue.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.Problem), std::string::npos) << message;
            EXPECT_NE(message.find(c.Item), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace sneaky::testing
