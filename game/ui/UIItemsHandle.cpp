/*
 * Moves the scrollbar to 1, which stands for the list's top.
 */
#include "game/ui/UIItemsHandle.h"

namespace sneaky {

void UIItemsHandle::Start() {
    _scrollbar->SetValue(1.0f);
}

}  // namespace sneaky
