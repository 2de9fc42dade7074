/*
 * Checks that the three lists of ItemsJson, matched by position, stay in step when entries are
 * added and removed, duplicate ids included.
 */
#include "game/data/ItemsJson.h"

#include <gtest/gtest.h>

namespace sneaky::testing {
namespace {

TEST(GameDataItemsJson, RemoveDropsEveryEntryOfTheIdWithTheFlagsAtItsPosition) {
    ItemsJson items;
    // Id 7 stands at positions 1 and 2, so positions 0 and 3 must remain in all three lists.
    items.Ids = {5, 7, 7, 9};
    items.IsPurchareds = {true, false, true, false};
    items.IsUseds = {false, true, true, true};

    items.Remove(7);

    EXPECT_EQ(items.Ids, (std::vector<std::int32_t>{5, 9}));
    EXPECT_EQ(items.IsPurchareds, (std::vector<bool>{true, false}));
    EXPECT_EQ(items.IsUseds, (std::vector<bool>{false, true}));
}

TEST(GameDataItemsJson, AddAppendsADuplicateIdAsASecondEntryAndLookupFindsTheFirst) {
    ItemsJson items;
    items.Add(5);
    items.IsPurchareds[0] = true;
    items.Add(5);

    EXPECT_EQ(items.Ids, (std::vector<std::int32_t>{5, 5}));
    EXPECT_EQ(items.IsPurchareds, (std::vector<bool>{true, false}));
    EXPECT_EQ(items.IsUseds, (std::vector<bool>{false, false}));
    // Position 0 is a hit; an unknown id gives an empty result instead.
    EXPECT_EQ(items.IndexOf(5), 0u);
    EXPECT_FALSE(items.IndexOf(6));
}

}  // namespace
}  // namespace sneaky::testing
