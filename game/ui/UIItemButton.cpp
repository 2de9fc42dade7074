#include "game/ui/UIItemButton.h"

#include "engine/Log.h"
#include "game/data/JsonWork.h"
#include "game/data/PlayerDataManager.h"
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
}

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
    if (Players().GetPlayerData().Money < Item.Cost) {
        engine::Log("your money is " + std::to_string(Players().GetPlayerData().Money) +
                    " cannot buy " + Item.Name + " which is " + std::to_string(Item.Cost) +
                    "cost!!!");
        return;
    }
    if (!Players().ReduceMoney(Item.Cost)) {
        engine::Log("the purchase of " + Item.Name + " is refused: the money could not be saved");
        return;
    }
    if (!JsonWork::WriteJsonItem(Item.Id, true, false)) {
        // The money paid for an item that did not stay bought goes back.
        Players().AddMoney(Item.Cost);
        engine::Log("the purchase of " + Item.Name + " is refused: the item could not be saved");
        return;
    }
    _text->Value = _useTitle;
    Play(SFXType::buyItem);
}

void UIItemButton::Use() {
    Players().GetPlayerItem().SetItems(Item);
    JsonWork::WriteJsonItem(Item.Id, true, true);
    Play(SFXType::pickUp);
    for (const auto& other : UIItemTypeManager->UIItemButtons) {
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
    if (state && state->IsUsed) {
        _text->Value = _usedTitle;
    } else if (state && state->IsPurchared) {
        _text->Value = _useTitle;
    } else {
        _text->Value = _buyTitle;
    }
}

}  // namespace sneaky
