/*
 * Turns the field's limit and text length into a label, left blank without a field or a positive
 * limit.
 */
#include "game/ui/UICharactersLeftTextUpdate.h"

#include <string>

#include "engine/Utf8.h"

namespace sneaky {

void UICharactersLeftTextUpdate::ValueUpdateText() {
    if (!_field || _field->CharacterLimit <= 0) {
        _value.clear();
        return;
    }
    const auto limit = static_cast<std::size_t>(_field->CharacterLimit);
    const std::size_t used = engine::Utf8::Length(_field->Value());
    // The sizes are unsigned: a text over the limit must give 0, not wrap round.
    const std::size_t left = used < limit ? limit - used : 0;
    _value = std::to_string(left) + (left == 1 ? " character left" : " characters left");
}

}  // namespace sneaky
