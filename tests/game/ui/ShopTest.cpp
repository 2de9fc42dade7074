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
#include "game/ui/UIItemManager.h"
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

    std::string TitleOf(const std::string& name) const { return Row(name)._text->Value; }

    UIItemButton& Row(const std::string& name) const {
        return *world.Find(name)->GetComponent<UIItemButton>();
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

// With saves made in the background a purchase is settled a frame or so later: one whose saves
// failed is undone then, unheard, and one that was saved is shown and heard.
TEST_F(ShopTest, APurchaseSavedInTheBackgroundIsSettledOnceItsSavesAreDone) {
    world.Saves().RunInBackground();
    OpenShop(80);
    world.Saves().Finish();  // the free items the shop bought by itself
    const int buySounds = CountOf("Play buyItem sound");
    {
        NoFileGrowth noWrites;
        world.Find("item Beret")->GetComponent<engine::Button>()->Click();
        world.Saves().Wait();
    }
    Step();
    EXPECT_FALSE(State(kBeret).IsPurchared);
    EXPECT_EQ(JsonWork::ReadJsonPlayerData().Money, 80);
    EXPECT_EQ(GameManager::Instance()->PlayerDataManager->GetPlayerData().Money, 80);
    EXPECT_EQ(TitleOf("item Beret"), "Buy");
    EXPECT_EQ(CountOf("Play buyItem sound"), buySounds);
    EXPECT_EQ(CountOf("the purchase of Beret is refused: the money could not be saved"), 1);

    Click("item Beret");
    world.Saves().Wait();
    Step();
    EXPECT_TRUE(State(kBeret).IsPurchared);
    EXPECT_EQ(JsonWork::ReadJsonPlayerData().Money, 20);
    EXPECT_EQ(TitleOf("item Beret"), "Use");
    EXPECT_EQ(CountOf("Play buyItem sound"), buySounds + 1);
}

// The shop's opening save of the item states may have failed, leaving the item unlisted.
TEST_F(ShopTest, AnItemMissingFromTheSavedStatesIsRecordedWhenBought) {
    OpenShop(60);
    ASSERT_TRUE(JsonWork::WriteJsonItem(ItemsJson{}));
    Click("item Beret");
    EXPECT_TRUE(State(kBeret).IsPurchared);
    EXPECT_EQ(JsonWork::ReadJsonPlayerData().Money, 0);
    EXPECT_EQ(TitleOf("item Beret"), "Use");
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

    // The worn item's row cannot be pressed: a click changes nothing.
    Click("item Beret");
    EXPECT_TRUE(State(kBeret).IsUsed);
    EXPECT_FALSE(State(1).IsUsed);
    EXPECT_EQ(CountOf("Play pickUp sound"), 0);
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

TEST_F(ShopTest, RowsNameTheirItemAndTellBuyUseAndUsedApart) {
    OpenShop(60);
    Click("item Beret");
    const struct {
        const char* Row;
        const char* Name;
        const char* Title;
        bool Pressable;
    } rows[] = {{"item Bare", "Bare", "Used", false},
                {"item Beret", "Beret", "Use", true},
                {"item Flower crown", "Flower crown", "Buy", true}};
    for (const auto& row : rows) {
        UIItemButton& button = Row(row.Row);
        EXPECT_EQ(button._name->Value, row.Name);
        EXPECT_EQ(button._text->Value, row.Title);
        EXPECT_EQ(button._button->Interactable, row.Pressable) << row.Row;
    }
    EXPECT_NE(Row("item Bare")._titleBox->Color, Row("item Beret")._titleBox->Color);
    EXPECT_NE(Row("item Beret")._titleBox->Color, Row("item Flower crown")._titleBox->Color);

    // Using the beret moves the mark and the unpressable row to it.
    Click("item Beret");
    EXPECT_TRUE(Row("item Bare")._button->Interactable);
    EXPECT_FALSE(Row("item Beret")._button->Interactable);
    EXPECT_EQ(Row("item Beret")._titleBox->Color, Row("item Beret")._usedColor);
}

TEST_F(ShopTest, TheOpenTabIsMarked) {
    OpenShop(0);
    const auto& shop = *world.Find("ShopPanelBox")->GetComponent<UIItemManager>();
    const auto colorOf = [&](const char* tab) {
        return world.Find(tab)->GetComponent<engine::Button>()->Normal.Color;
    };
    EXPECT_EQ(colorOf("OpenHairTab"), shop._openTabColor);
    Click("OpenDrinkFoodTab");
    EXPECT_EQ(colorOf("OpenDrinkFoodTab"), shop._openTabColor);
    EXPECT_EQ(colorOf("OpenHairTab"), shop._tabColor);
    EXPECT_EQ(colorOf("OpenEatFoodTab"), shop._tabColor);
    EXPECT_NE(shop._tabColor, shop._openTabColor);
}

TEST_F(ShopTest, ShortMoneyIsSaidOnScreenForAMomentAndLoggedAsBefore) {
    OpenShop(59);
    const engine::GameObject& note =
        *world.Find("ShopPanelBox")->GetComponent<UIItemManager>()->_notEnoughMoney;
    EXPECT_FALSE(note.ActiveInHierarchy());
    Click("item Beret");
    EXPECT_EQ(CountOf("your money is 59 cannot buy Beret which is 60cost!!!"), 1);
    EXPECT_TRUE(note.ActiveInHierarchy());
    Step(60);
    // A second refusal starts the moment again rather than ending with the first one's.
    Click("item Flower crown");
    Step(45);
    EXPECT_TRUE(note.ActiveInHierarchy());
    Step(60);
    EXPECT_FALSE(note.ActiveInHierarchy());
    EXPECT_EQ(JsonWork::ReadJsonPlayerData().Money, 59);
}

}  // namespace
}  // namespace sneaky::testing
