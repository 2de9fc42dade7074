/*
 * Formats the manager's class time count on each update, when a manager is set.
 */
#include "game/ui/UIClassTimeTextUpdate.h"

#include "engine/NumberFormat.h"
#include "game/rules/EndGameByClassTimeManager.h"

namespace sneaky {

void UIClassTimeTextUpdate::ValueUpdateText() {
    if (_classTimeManager) {
        _value = engine::FormatNumber(_classTimeManager->GetClassTimeCounting());
    }
}

}  // namespace sneaky
