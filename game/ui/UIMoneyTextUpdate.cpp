/*
 * Asks for the player record again on every call, once a frame from the base's LateUpdate, and
 * formats its money.
 */
#include "game/ui/UIMoneyTextUpdate.h"

#include <cstdint>

#include "engine/NumberFormat.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManager.h"

namespace sneaky {

void UIMoneyTextUpdate::ValueUpdateText() {
    const PlayerDataJson record = GameManager::Instance()->PlayerDataManager->GetPlayerData();
    _value = engine::FormatNumber(std::int64_t{record.Money});
}

}  // namespace sneaky
