/*
 * Handles a shop row: a click reads the item's saved state and either equips the item or buys it,
 * after which the shop root refreshes the titles. A purchase makes two saves, money then item,
 * whose outcomes arrive through callbacks; shared flags carry them to SettlePurchase, which shows
 * the purchase or undoes the half that succeeded. Titles are derived from the item file, not from
 * state kept in the button.
 */
#include "game/ui/UIItemButton.h"

#include <memory>

#include "engine/Log.h"
#include "game/data/JsonWork.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SaveLock.h"
#include "game/flow/GameManager.h"
#include "game/sound/SoundManager.h"
#include "game/ui/UIItemManager.h"
#include "game/ui/UIItemTypeManager.h"

namespace sneaky {

namespace {

PlayerDataManager& Players() {
    return *GameManager::Instance()->PlayerDataManager;
}

void Play(SFXType type) {
    GameManager::Instance()->SoundManager->PlaySound(type);
}

}  // namespace

void UIItemButton::Start() {
    if (!Item.ItemSprite.empty()) {
        _avata->Sprite = Item.ItemSprite.front();
    }
    if (_name) {
        _name->Value = Item.Name;
    }
}

// True asks whether the item is equipped, false whether it is bought; an item without a saved
// entry answers false to both.
bool UIItemButton::IsSavedAs(bool used) const {
    const auto state = JsonWork::ReadJsonItem(Item.Id);
    return state && (used ? state->IsUsed : state->IsPurchared);
}

void UIItemButton::ButtonClick() {
    if (IsSavedAs(false)) {
        Use();
    } else {
        Buy();
    }
    UIItemTypeManager->UIItemManager->UpdateButtonTitle();
}

void UIItemButton::Buy() {
    // A balance equal to the cost is enough: 50 buys an item costing 50, 49 does not.
    if (Players().GetPlayerData().Money < Item.Cost) {
        engine::Log("your money is " + std::to_string(Players().GetPlayerData().Money) +
                    " cannot buy " + Item.Name + " which is " + std::to_string(Item.Cost) +
                    "cost!!!");
        UIItemTypeManager->UIItemManager->ShowNotEnoughMoney();
        return;
    }
    // The item's outcome comes after the money's: saves are told in the order they were made.
    auto moneySaved = std::make_shared<bool>(false);
    // A false return ends the purchase before the item is touched. The callback writes to shared
    // storage because it may run after this method has returned.
    if (!Players().ReduceMoney(Item.Cost, [moneySaved](bool saved) { *moneySaved = saved; })) {
        engine::Log("the purchase of " + Item.Name + " is refused: the money could not be saved");
        return;
    }
    // Saved states that lost this item's entry (the shop's opening save failed, say) would take
    // the money and record nothing: the entry is added first, under the lock, as DOItem does.
    const SaveLock lock;
    // Starts true because an entry that already exists needs no save; only a failed addition turns
    // it false.
    auto entrySaved = std::make_shared<bool>(true);
    if (!JsonWork::ReadJsonItem(Item.Id)) {
        JsonWork::AddJsonItem(Item.Id, [entrySaved](bool saved) { *entrySaved = saved; });
    }
    JsonWork::WriteJsonItem(
        Item.Id, true, false,
        [button = engine::Ref<UIItemButton>(*this), moneySaved, entrySaved](bool saved) {
            // The button may be gone by the time the save is settled.
            if (button) {
                button->SettlePurchase(*moneySaved, *entrySaved && saved);
            }
        });
}

void UIItemButton::SettlePurchase(bool moneySaved, bool itemSaved) {
    if (moneySaved && itemSaved) {
        ShowTitle(_useTitle, _useColor, true);
        Play(SFXType::buyItem);
        return;
    }
    if (moneySaved) {
        // The money paid for an item that did not stay bought goes back.
        Players().AddMoney(Item.Cost);
        engine::Log("the purchase of " + Item.Name + " is refused: the item could not be saved");
    } else {
        // An item that was not paid for is not kept.
        if (itemSaved) {
            JsonWork::WriteJsonItem(Item.Id, false, false);
        }
        engine::Log("the purchase of " + Item.Name + " is refused: the money could not be saved");
    }
    // This can run after ButtonClick's own refresh, so the titles are read again from the states
    // the undo leaves.
    UIItemTypeManager->UIItemManager->UpdateButtonTitle();
}

void UIItemButton::Use() {
    Players().GetPlayerItem().SetItems(Item);
    JsonWork::WriteJsonItem(Item.Id, true, true);
    Play(SFXType::pickUp);
    for (const auto& other : UIItemTypeManager->UIItemButtons) {
        // This item is already saved as used at this point, so it must be left out or the search
        // could stop at it. Stopping at the first match relies on a type having at most one other
        // used item.
        if (other.Get() != this && other->Item.ItemType == Item.ItemType &&
            other->IsSavedAs(true)) {
            JsonWork::WriteJsonItem(other->Item.Id, true, false);
            break;
        }
    }
}

void UIItemButton::UpdateButtonTitle() {
    engine::Log("UPDATE TITLE BUTTON");
    const auto state = JsonWork::ReadJsonItem(Item.Id);
    // Used is tested first because a used item is saved as bought too; the other order would title
    // it Use.
    if (state && state->IsUsed) {
        ShowTitle(_usedTitle, _usedColor, false);
    } else if (state && state->IsPurchared) {
        ShowTitle(_useTitle, _useColor, true);
    } else {
        ShowTitle(_buyTitle, _buyColor, true);
    }
}

void UIItemButton::ShowTitle(const std::string& title, engine::Color box, bool pressable) {
    _text->Value = title;
    if (_titleBox) {
        _titleBox->Color = box;
    }
    if (_button) {
        _button->Interactable = pressable;
    }
}

}  // namespace sneaky
