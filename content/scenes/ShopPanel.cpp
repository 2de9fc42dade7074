/*
 * Fills the shop dialog's box with three tabs, one per item type, a money display and a refusal
 * note. BuildShopPanel adds a UIItemManager to the box and registers with it the pages, the tab
 * buttons and the list component of each tab. The item rows are not made here: each list gets
 * BuildItemButton as a template to make them from. Pages start inactive, and the tab buttons call
 * OpenTab with the page they belong to.
 */
#include "content/scenes/ShopPanel.h"

#include <string>

#include "content/scenes/CanvasParts.h"
#include "content/scenes/classroom/Palette.h"
#include "engine/Prefab.h"
#include "engine/ScrollView.h"
#include "engine/Scrollbar.h"
#include "engine/VerticalLayout.h"
#include "game/ui/UIItemButton.h"
#include "game/ui/UIItemCostTextUpdate.h"
#include "game/ui/UIItemManager.h"
#include "game/ui/UIItemTypeManager.h"
#include "game/ui/UIItemsHandle.h"
#include "game/ui/UIMoneyTextUpdate.h"

namespace content {

namespace {

// Slightly see-through at rest; the pressed and worn colours are opaque.
constexpr engine::Color kRow{1.0f, 1.0f, 1.0f, 0.8f};
constexpr engine::Color kRowPressed{0.93f, 0.88f, 0.78f, 1.0f};
// The worn item's row: a green wash that reads as "this one", not as greyed out.
constexpr engine::Color kRowUsed{0.84f, 0.95f, 0.8f, 1.0f};
constexpr engine::Color kBuyFace{0.99f, 0.86f, 0.45f, 1.0f};
constexpr engine::Color kUseFace{0.62f, 0.83f, 0.98f, 1.0f};
constexpr engine::Color kUsedFace{0.45f, 0.8f, 0.45f, 1.0f};
constexpr engine::Color kTab{0.99f, 0.93f, 0.74f, 1.0f};
constexpr engine::Color kOpenTab{0.95f, 0.66f, 0.24f, 1.0f};
// With gaps of 12, three rows take 3 * 110 + 2 * 12 = 354 of the page's 420 units, so part of a
// fourth row shows and tells the player that the list scrolls.
constexpr float kRowHeight = 110.0f;
constexpr float kRowSpacing = 12.0f;
constexpr engine::Vector2 kPageSize{880.0f, 420.0f};

// Name goes into object names, as in "HairTabPage" and "OpenHairTab"; Title is what the player
// reads.
struct Tab {
    const char* Name;
    const char* Title;
    sneaky::ItemType Type;
};

// One item's row, pressed anywhere: the picture, the name above the cost, and the title of what a
// click does.
engine::GameObject& BuildItemButton(engine::World& world) {
    // Made without a parent and with empty texts, as it serves as a template: it knows no item,
    // and whoever creates a row has to place it and give it one.
    engine::GameObject& object = world.CreateObject("UIItemButton");
    // 40 units narrower than the page, the same width as the list that holds it.
    object.AddComponent<engine::RectTransform>().SizeDelta = {kPageSize.x - 40.0f, kRowHeight};
    auto& press = object.AddComponent<engine::Button>();
    press.Normal.Color = kRow;
    press.Pressed.Color = kRowPressed;
    // The worn item's row is a disabled button, so the disabled colour carries its look.
    press.Disabled.Color = kRowUsed;
    auto& avata = MakeWidget(world, "Avata", object, {kLeft, {12.0f, 0.0f}, {96.0f, 96.0f}})
                      .AddComponent<engine::Image>();
    avata.Color = {1.0f, 1.0f, 1.0f, 1.0f};
    auto& name = MakeLabel(world, "ItemName", object, {kLeft, {130.0f, 18.0f}, {460.0f, 40.0f}}, "",
                           30.0f, palette::kInk);
    name.Alignment = engine::TextAlignment::Left;
    auto& cost = MakeLabel(world, "Cost", object, {kLeft, {130.0f, -22.0f}, {300.0f, 36.0f}}, "",
                           26.0f, palette::kInk);
    cost.Alignment = engine::TextAlignment::Left;
    auto* titleBox =
        MakeBox(world, "TitleBox", object, {kRight, {-16.0f, 0.0f}, {180.0f, 70.0f}}, kBuyFace)
            .GetComponent<engine::Image>();
    // Lies exactly over TitleBox but is its sibling, not its child, so the two places have to be
    // changed together.
    auto& title = MakeLabel(world, "Title", object, {kRight, {-16.0f, 0.0f}, {180.0f, 70.0f}}, "",
                            32.0f, palette::kInk);
    auto& button = object.AddComponent<sneaky::UIItemButton>();
    button._avata = avata;
    button._text = title;
    button._name = name;
    button._button = press;
    button._titleBox = *titleBox;
    // The row switches its title box between these three faces, so it is given all of them up
    // front.
    button._buyColor = kBuyFace;
    button._useColor = kUseFace;
    button._usedColor = kUsedFace;
    press.OnClick(button, &sneaky::UIItemButton::ButtonClick);
    auto& costText = cost.GetGameObject().AddComponent<sneaky::UIItemCostTextUpdate>();
    costText._text = cost;
    // The cost label is tied to the row's button and not to an item, since no item is known when
    // the row is built.
    costText._itemButton = button;
    return object;
}

// A page that scrolls its tab's list, with its own bar at the right.
engine::GameObject& BuildPage(engine::World& world, engine::GameObject& box, const Tab& tab,
                              sneaky::UIItemTypeManager*& list) {
    // In the 640-high box the page spans 40 to 460 units from the bottom, under the tab buttons
    // and above the refusal note.
    engine::GameObject& page = MakeWidget(world, std::string(tab.Name) + "Page", box,
                                          {kCentre, {0.0f, -70.0f}, kPageSize});
    auto& view = page.AddComponent<engine::ScrollView>();
    engine::GameObject& content = world.CreateObject(tab.Name, &page.GetTransform());
    auto& contentRect = content.AddComponent<engine::RectTransform>();
    contentRect.AnchorMin = {0.0f, 1.0f};
    contentRect.AnchorMax = {1.0f, 1.0f};
    // The list stretches with the page but is 40 units narrower and shifted 20 to the left, which
    // frees a strip at the right for the 24-wide bar.
    contentRect.SizeDelta = {-40.0f, 0.0f};
    contentRect.AnchoredPosition = {-20.0f, 0.0f};
    auto& layout = content.AddComponent<engine::VerticalLayout>();
    layout.Spacing = kRowSpacing;
    layout.FitHeight = false;
    // The component goes back through the reference parameter, because the return value is the
    // page.
    list = &content.AddComponent<sneaky::UIItemTypeManager>();
    list->ItemType = tab.Type;
    // Passes the function itself; no row exists until the list uses the template.
    list->_uIItemButtonTemplate = engine::Prefab(BuildItemButton);
    auto& bar = MakeWidget(world, std::string(tab.Name) + "Scrollbar", page,
                           {kRight, {}, {24.0f, kPageSize.y}})
                    .AddComponent<engine::Scrollbar>();
    // A dark handle on a faint track, so the light paper behind does not swallow the handle.
    bar.TrackColor = {0.0f, 0.0f, 0.0f, 0.08f};
    bar.HandleColor = {palette::kInk.r, palette::kInk.g, palette::kInk.b, 0.55f};
    // The view needs both: the rectangle it moves and the bar that goes with it.
    view.Content = contentRect;
    view.VerticalScrollbar = bar;
    page.AddComponent<sneaky::UIItemsHandle>()._scrollbar = bar;
    // The tab's creation step needs the root's buttons: the root activates the page.
    page.SetActive(false);
    return page;
}

// Under the list, where the eye is after pressing a row; hidden until a purchase is refused.
void BuildNotEnoughMoney(engine::World& world, engine::GameObject& box,
                         sneaky::UIItemManager& shop) {
    // Spans 2 to 38 units from the box's bottom, just below the page's edge at 40.
    engine::GameObject& note = MakeBox(world, "NotEnoughMoney", box,
                                       {kBottom, {0.0f, 2.0f}, {420.0f, 36.0f}}, palette::kPaper);
    MakeLabel(world, "NotEnoughMoneyLabel", note, {kCentre, {}, {420.0f, 36.0f}},
              "Not enough money", 28.0f, palette::kWarning);
    note.SetActive(false);
    shop._notEnoughMoney = note;
}

}  // namespace

void BuildShopPanel(engine::World& world, const ContentData& data, engine::GameObject& box) {
    auto& shop = box.AddComponent<sneaky::UIItemManager>();
    shop._itemsMN = data.ItemCatalogue;
    // The order matters beyond the look: the indices 0, 1 and 2 are assigned to the hair, cake and
    // drink managers at the end.
    const Tab tabs[] = {{"HairTab", "Hair", sneaky::ItemType::Hair},
                        {"EatFoodTab", "Cakes", sneaky::ItemType::EatFood},
                        {"DrinkFoodTab", "Drinks", sneaky::ItemType::DrinkFood}};
    sneaky::UIItemTypeManager* lists[3] = {};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& page = BuildPage(world, box, tabs[i], lists[i]);
        // Pages and buttons are added in the same pass, so equal indices in the two lists mean the
        // same tab.
        shop._tabPages.push_back(page);
        // The buttons start at 40, 260 and 480 and are 200 wide, so the last ends at 680, before
        // the money caption at 700. A fourth tab would not fit beside it.
        engine::Button& open = MakeButton(
            world, std::string("Open") + tabs[i].Name, box,
            {kTopLeft, {40.0f + 220.0f * static_cast<float>(i), -92.0f}, {200.0f, 56.0f}},
            tabs[i].Title, 28.0f);
        open.OnClick(shop, &sneaky::UIItemManager::OpenTab, page);
        shop._tabButtons.push_back(open);
    }
    shop._tabColor = kTab;
    shop._openTabColor = kOpenTab;
    BuildNotEnoughMoney(world, box, shop);
    MakeLabel(world, "ShopMoneyCaption", box, {kTopRight, {-180.0f, -92.0f}, {120.0f, 56.0f}},
              "Money", 28.0f, palette::kInk);
    auto& money =
        MakeLabel(world, "ShopMoneyLabel", box, {kTopRight, {-40.0f, -92.0f}, {140.0f, 56.0f}}, "",
                  36.0f, palette::kInk);
    auto& moneyText = money.GetGameObject().AddComponent<sneaky::UIMoneyTextUpdate>();
    moneyText._text = money;
    // Safe to follow only after the loop, which has set all three pointers.
    shop.HairItemManager = *lists[0];
    shop.EatFoodItemManager = *lists[1];
    shop.DrinkItemManager = *lists[2];
}

}  // namespace content
