/*
 * Reads the player file afresh on each update and formats its best score.
 */
#include "game/ui/UIBestScoreTextUpdate.h"

#include "engine/NumberFormat.h"
#include "game/data/JsonWork.h"

namespace sneaky {

void UIBestScoreTextUpdate::ValueUpdateText() {
    _value = engine::FormatNumber(JsonWork::ReadJsonPlayerData().BestScore);
}

}  // namespace sneaky
