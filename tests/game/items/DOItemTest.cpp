/*
 * Drives one item through buying, using and putting away, and reads its saved entry back through
 * JsonWork after each step. The item is built in memory with id 2, the key its entry is saved
 * under.
 */
#include "game/items/DOItem.h"

#include <gtest/gtest.h>

#include "game/data/JsonWork.h"
#include "tests/game/GameFixture.h"
#include "tests/game/items/Looks.h"

namespace sneaky::testing {
namespace {

class GameItemsDOItem : public GameFixture {
protected:
    void SetUp() override { beret.Id = 2; }

    DOItem beret = Item("Beret", ItemType::Hair, {"hair_beret"});
};

TEST_F(GameItemsDOItem, BuyingUsingAndPuttingAwaySaveTheItemsOwnState) {
    JsonWork::AddJsonItem(1);
    JsonWork::AddJsonItem(2);
    // Item 1 starts with both flags set, so a step that wrote to the wrong entry or cleared the
    // others would show.
    JsonWork::WriteJsonItem(1, true, true);
    const struct {
        bool (DOItem::*Step)() const;
        ItemJson Saved;
    } steps[] = {
        {&DOItem::BuyThisItem, {2, true, false}},   {&DOItem::UseThisItem, {2, true, true}},
        {&DOItem::UnUseThisItem, {2, true, false}}, {&DOItem::UseThisItem, {2, true, true}},
        {&DOItem::BuyThisItem, {2, true, false}},
    };
    // Each step starts from what the one before saved: the last buys an item in use, which ends
    // its use.
    for (const auto& step : steps) {
        EXPECT_TRUE((beret.*step.Step)());
        EXPECT_EQ(JsonWork::ReadJsonItem(2), step.Saved);
        EXPECT_EQ(JsonWork::ReadJsonItem(1), (ItemJson{1, true, true})) << "others stay";
    }
}

// A purchase is never dropped because the saved states lost the item's entry.
TEST_F(GameItemsDOItem, AnItemWithoutASavedEntryGetsOneAndKeepsItsState) {
    EXPECT_TRUE(beret.BuyThisItem());
    EXPECT_EQ(JsonWork::ReadJsonItemsManager().Ids, std::vector<std::int32_t>{2});
    EXPECT_EQ(JsonWork::ReadJsonItem(2), (ItemJson{2, true, false}));
}

TEST_F(GameItemsDOItem, ItsTextFormIsItsAssetNameAndClass) {
    EXPECT_EQ(beret.ToString(), "Beret (DOItem)");
}

}  // namespace
}  // namespace sneaky::testing
