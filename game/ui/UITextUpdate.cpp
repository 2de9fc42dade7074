/*
 * Refreshes a label in two steps each LateUpdate: the subclass's ValueUpdateText fills `_value`,
 * which is then written to the text, changed or not.
 */
#include "game/ui/UITextUpdate.h"

#include "engine/Check.h"
#include "engine/GameObject.h"
#include "game/ui/UpdateText.h"

namespace sneaky {

void UITextUpdate::LateUpdate() {
    ValueUpdateText();
    engine::Check(static_cast<bool>(_text),
                  [this] { return "value label without its text: " + GetGameObject().Name(); });
    UpdateText::UpdateTextForUI(*_text, _value);
}

}  // namespace sneaky
