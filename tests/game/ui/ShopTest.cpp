#include <gtest/gtest.h>

#include <string>

#include "engine/Button.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "game/data/JsonWork.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneIndex.h"
#include "game/ui/UIItemButton.h"
#include "tests/game/GameFixture.h"
#include "tests/support/FileFailures.h"

namespace sneaky::testing {
namespace {

constexpr int kBeret = 2;

// The shipped menu with the shop open, over the saved player and item files a test chose.
class ShopTest : public GameFixture {
protected:
    void OpenShop(int money, const ItemsJson* items = nullptr) {
        UseShippedScenes();
        ASSERT_TRUE(JsonWork::WriteJsonPlayerData({"", 0.0f, money}));
        if (items != nullptr) {
            ASSERT_TRUE(JsonWork::WriteJsonItem(*items));
        }
        Load(SceneIndex::Menu);
        Click("OpenShopPanel");
    }

    void Click(const std::string& name) {
        engine::GameObject* object = world.Find(name);
        ASSERT_NE(object, nullptr) << name;
        object->GetComponent<engine::Button>()->Click();
        Step();
    }

    std::string TitleOf(const std::string& name) const {
        return world.Find(name)->GetComponent<UIItemButton>()->_text->Value;
    }

    static ItemJson State(int id) { return JsonWork::ReadJsonItem(id).value_or(ItemJson{}); }
};

TEST_F(ShopTest, AUsedLookIsTheCatsHairInTheNextGame) {
    OpenShop(60);
    Click("item Beret");
    Click("item Beret");
    const DOItem beret = world.Find("item Beret")->GetComponent<UIItemButton>()->Item;
    EXPECT_EQ(GameManager::Instance()->PlayerDataManager->GetPlayerItem().Hair, beret.ItemSprite);

    world.LoadScene(SceneIndex::RankingMode);
    Step(2);
    EXPECT_EQ(world.Find("CatHair")->GetComponent<engine::SpriteRenderer>()->Sprite,
              beret.ItemSprite.front());
}

// Paying for an item whose money could not be taken would give it away.
TEST_F(ShopTest, APurchaseWhoseMoneyCannotBeSavedIsRefused) {
    OpenShop(60);
    const int buySounds = CountOf("Play buyItem sound");
    {
        NoFileGrowth noWrites;
        Click("item Beret");
    }
    EXPECT_FALSE(State(kBeret).IsPurchared);
    EXPECT_EQ(JsonWork::ReadJsonPlayerData().Money, 60);
    EXPECT_EQ(TitleOf("item Beret"), "Buy");
    EXPECT_EQ(CountOf("Play buyItem sound"), buySounds);
}

TEST_F(ShopTest, ABoughtFreeItemIsNotBoughtAgainAndTheUsedItemStaysUsedWhenClicked) {
    // Bare (1) is free and bought but not used; the beret is used.
    ItemsJson saved;
    for (int id : {1, 2, 3, 4, 11, 12, 13, 21, 22, 23}) {
        saved.Add(id);
    }
    for (int at : {0, 1, 4, 7}) {
        saved.IsPurchareds[at] = true;
    }
    for (int at : {1, 4, 7}) {
        saved.IsUseds[at] = true;
    }
    OpenShop(0, &saved);
    EXPECT_EQ(CountOf("Play buyItem sound"), 0);
    EXPECT_EQ(TitleOf("item Bare"), "Use");
    EXPECT_EQ(TitleOf("item Beret"), "Used");

    Click("item Beret");
    EXPECT_TRUE(State(kBeret).IsUsed);
    EXPECT_FALSE(State(1).IsUsed);
    EXPECT_EQ(CountOf("Play pickUp sound"), 1);
}

// A duplicate saved id keeps the counts level while an item has no state at all; that item must
// still get one, or buying it would take the money and save nothing.
TEST_F(ShopTest, ADuplicateSavedIdIsKeptAndTheItemItHidesIsStillAdded) {
    ItemsJson saved;
    for (int id : {1, 2, 2, 3, 4, 11, 12, 13, 21, 22}) {
        saved.Add(id);
    }
    OpenShop(150, &saved);
    const ItemsJson after = JsonWork::ReadJsonItemsManager();
    EXPECT_EQ(after.Ids, (std::vector<std::int32_t>{1, 2, 2, 3, 4, 11, 12, 13, 21, 22, 23}));

    Click("OpenDrinkFoodTab");
    Click("item Matcha tea");
    EXPECT_TRUE(State(23).IsPurchared);
    EXPECT_EQ(JsonWork::ReadJsonPlayerData().Money, 0);
}

}  // namespace
}  // namespace sneaky::testing
