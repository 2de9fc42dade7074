/*
 * Asks for the player record on each call and substitutes a fixed phrase when its name is empty.
 */
#include "game/ui/UIPlayerNameTextUpdate.h"

#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManager.h"

namespace sneaky {

void UIPlayerNameTextUpdate::ValueUpdateText() {
    const PlayerDataJson record = GameManager::Instance()->PlayerDataManager->GetPlayerData();
    _value = record.Name.empty() ? "u dont have name yet" : record.Name;
}

}  // namespace sneaky
