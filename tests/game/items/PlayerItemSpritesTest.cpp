/*
 * Checks how the three equipped sprite lists change when items are set or cleared. SetUp gives
 * every list a known content first, so a test can tell a list that was replaced or emptied from
 * one that was left alone. A TestWorld supplies the log in which complaints about wrong item types
 * are looked for.
 */
#include "game/items/PlayerItemSprites.h"

#include <gtest/gtest.h>

#include "tests/game/items/Looks.h"
#include "tests/support/TestWorld.h"

namespace sneaky::testing {
namespace {

class GameItemsPlayerItemSprites : public ::testing::Test {
protected:
    void SetUp() override {
        looks.Hair = Arts({"h"});
        looks.EatFood = Arts({"t1", "t2", "p"});
        looks.DrinkFood = Arts({"d"});
    }

    TestWorld test;
    PlayerItemSprites looks;
};

TEST_F(GameItemsPlayerItemSprites, EquippingReplacesOnlyItsOwnTypesList) {
    looks.SetItems(Item("Two", ItemType::Hair, {"a", "b"}));
    looks.SetItems(Item("One", ItemType::Hair, {"c"}));
    EXPECT_EQ(Names(looks.Hair), NameList{"c"});
    EXPECT_EQ(Names(looks.EatFood), (NameList{"t1", "t2", "p"}));
    EXPECT_EQ(Names(looks.DrinkFood), NameList{"d"});

    // An item without sprites still replaces the list: {"d"} becomes empty rather than staying.
    looks.SetItems(Item("Nothing", ItemType::DrinkFood, {}));
    EXPECT_TRUE(looks.DrinkFood.empty());

    // A type value outside the known ones matches no list: nothing changes, and nothing is logged
    // either.
    looks.SetItems(Item("Unknown", static_cast<ItemType>(7), {"x"}));
    EXPECT_EQ(Names(looks.Hair), NameList{"c"});
    EXPECT_EQ(Names(looks.EatFood), (NameList{"t1", "t2", "p"}));
    EXPECT_TRUE(test.Log().Lines().empty());
}

TEST_F(GameItemsPlayerItemSprites, ClearingATypeEmptiesOnlyThatList) {
    looks.Clear(ItemType::EatFood);
    EXPECT_TRUE(looks.EatFood.empty());
    EXPECT_EQ(Names(looks.Hair), NameList{"h"});
    looks.Clear(static_cast<ItemType>(-1));
    EXPECT_EQ(Names(looks.DrinkFood), NameList{"d"});
    // Without an argument every list is emptied; EatFood was already cleared above, so the other
    // two are checked.
    looks.Clear();
    EXPECT_TRUE(looks.Hair.empty() && looks.DrinkFood.empty());
}

TEST_F(GameItemsPlayerItemSprites, ThreeItemsAtOnceLogEachItemOfTheWrongTypeAndLeaveItsListEmpty) {
    const DOItem hair = Item("Beret", ItemType::Hair, {"beret"});
    const DOItem eat = Item("Pandan cake", ItemType::EatFood, {"t", "c", "p"});
    const DOItem drink = Item("Taro tea", ItemType::DrinkFood, {"cup", "empty"});
    // Shares its name with `hair` but has another type, so only the type can cause the complaint.
    const DOItem cakeAsHair = Item("Beret", ItemType::EatFood, {"beret"});
    const struct {
        const DOItem& Hair;
        const DOItem& Eat;
        const DOItem& Drink;
        NameList Logged;
        NameList HairNames, EatNames, DrinkNames;
    } cases[] = {
        {hair, eat, drink, {}, {"beret"}, {"t", "c", "p"}, {"cup", "empty"}},
        {cakeAsHair,
         eat,
         drink,
         {"Beret (DOItem)is a EatFood"},
         {},
         {"t", "c", "p"},
         {"cup", "empty"}},
        {hair, drink, drink, {"Taro tea (DOItem)is a DrinkFood"}, {"beret"}, {}, {"cup", "empty"}},
        {hair, eat, hair, {"Beret (DOItem)is a Hair"}, {"beret"}, {"t", "c", "p"}, {}},
    };
    for (const auto& c : cases) {
        // Refills the lists so that an expected empty one means something: with `drink` in the eat
        // place, EatFood has to go from {"t1", "t2", "p"} to empty, not keep its old look.
        SetUp();
        // A world per case starts with an empty log, so Texts() holds this case's lines alone.
        TestWorld fresh;
        looks.SetItems(c.Hair, c.Eat, c.Drink);
        EXPECT_EQ(fresh.Log().Texts(), c.Logged);
        EXPECT_EQ(Names(looks.Hair), c.HairNames);
        EXPECT_EQ(Names(looks.EatFood), c.EatNames);
        EXPECT_EQ(Names(looks.DrinkFood), c.DrinkNames);
    }
}

}  // namespace
}  // namespace sneaky::testing
