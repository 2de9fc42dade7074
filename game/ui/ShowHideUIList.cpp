/*
 * Flips a group of objects between shown and hidden; empty references are skipped.
 */
#include "game/ui/ShowHideUIList.h"

namespace sneaky {

void ShowHideUIList::ShowOrHideUIList() {
    for (const auto& object : _uIList) {
        if (object) {
            object->SetActive(!_isShowing);
        }
    }
    _isShowing = !_isShowing;
}

}  // namespace sneaky
