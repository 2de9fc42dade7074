/*
 * Runs one shop tab: it clones a template into a button for each item of its type and, at
 * creation, settles what the player owns and has equipped there, then sizes the box to its rows.
 * The buttons must be added before the creation step, which works through their list. Saved states
 * are read from the item file each time, so later steps see what earlier clicks changed.
 */
#include "game/ui/UIItemTypeManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/VerticalLayout.h"
#include "engine/World.h"
#include "game/data/JsonWork.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManager.h"
#include "game/ui/UIItemButton.h"

namespace sneaky {

namespace {

bool Saved(const UIItemButton& button, bool used) {
    const auto state = JsonWork::ReadJsonItem(button.Item.Id);
    return state && (used ? state->IsUsed : state->IsPurchared);
}

}  // namespace

std::string UIItemTypeManager::Description() const {
    return GetGameObject().Name() + " (UIItemTypeManager)";
}

std::string UIItemTypeManager::ButtonNameOf(const DOItem& item) {
    return "item " + item.Name;
}

void UIItemTypeManager::AddItemButton(const DOItem& item) {
    if (item.ItemType != ItemType) {
        engine::Log(item.Name + "not same type with " + Description());
        return;
    }
    engine::Transform& tab = GetGameObject().GetTransform();
    engine::GameObject& clone = GetWorld().Instantiate(_uIItemButtonTemplate, tab.Position(), 0.0f);
    clone.GetTransform().SetParent(&tab, true);
    // Set after parenting, so that it is the scale within the tab.
    clone.GetTransform().SetLocalScale({1.0f, 1.0f});
    clone.SetName(ButtonNameOf(item));
    auto& button = *clone.GetComponent<UIItemButton>();
    button.Item = item;
    button.UIItemTypeManager = *this;
    UIItemButtons.push_back(button);
}

void UIItemTypeManager::OnCreate() {
    SetItemForPlayer();
    SetHeightForHandleBox();
}

void UIItemTypeManager::SetItemForPlayer() {
    for (const auto& button : UIItemButtons) {
        // Free items are acquired through the ordinary click. The saved-state check matters: a
        // click on one already bought would equip it instead.
        if (button->Item.Cost <= 0 && !Saved(*button, false)) {
            button->ButtonClick();
        }
    }
    const auto used = [](const auto& button) { return Saved(*button, true); };
    // With nothing equipped, the first bought item gets a click, which takes the Use path because
    // it is saved as bought. A tab with nothing bought is left without an equipped item.
    if (std::none_of(UIItemButtons.begin(), UIItemButtons.end(), used)) {
        const auto bought = std::find_if(UIItemButtons.begin(), UIItemButtons.end(),
                                         [](const auto& b) { return Saved(*b, false); });
        if (bought != UIItemButtons.end()) {
            (*bought)->ButtonClick();
        }
    }
    // Searched again because the click above may have changed the answer. When no click was
    // needed, this is what passes the saved choice to the player's items.
    const auto equipped = std::find_if(UIItemButtons.begin(), UIItemButtons.end(), used);
    if (equipped != UIItemButtons.end()) {
        GameManager::Instance()->PlayerDataManager->GetPlayerItem().SetItems((*equipped)->Item);
    }
}

void UIItemTypeManager::SetHeightForHandleBox() {
    auto& rect = *GetGameObject().GetComponent<engine::RectTransform>();
    if (UIItemButtons.empty()) {
        // Nothing to measure a row by: an empty tab is an empty box, not a crash.
        rect.SizeDelta = {rect.SizeDelta.x, 0.0f};
        return;
    }
    // Every row counts one spacing, the last included: three rows of height 100 with a spacing of
    // 10 give 330.
    const float row =
        UIItemButtons.front()->GetGameObject().GetComponent<engine::RectTransform>()->SizeDelta.y +
        GetGameObject().GetComponent<engine::VerticalLayout>()->Spacing;
    rect.SizeDelta = {rect.SizeDelta.x, row * static_cast<float>(UIItemButtons.size())};
}

}  // namespace sneaky
