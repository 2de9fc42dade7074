/*
 * Edits a UTF-8 text value and raises OnValueChanged when it really changes. SetValue, Type and
 * Backspace all end in Change, and a CharacterLimit of zero or less means no limit.
 */
#include "engine/InputField.h"

#include "engine/UiSystem.h"
#include "engine/Utf8.h"
#include "engine/World.h"

namespace engine {

void InputField::SetValue(std::string_view text) {
    std::string valid = Utf8::Valid(text);
    if (CharacterLimit > 0) {
        valid.resize(Utf8::Prefix(valid, static_cast<std::size_t>(CharacterLimit)).size());
    }
    Change(std::move(valid));
}

void InputField::Type(std::string_view text) {
    std::string added = Utf8::Valid(text);
    if (CharacterLimit > 0) {
        const std::size_t used = Utf8::Length(_value);
        const std::size_t limit = static_cast<std::size_t>(CharacterLimit);
        // The value can be over a limit that was lowered later, and the unsigned subtraction would
        // wrap: 12 used of 10 must give 0.
        const std::size_t room = used < limit ? limit - used : 0;
        added.resize(Utf8::Prefix(added, room).size());
    }
    if (!added.empty()) {
        Change(_value + added);
    }
}

void InputField::Backspace() {
    if (!_value.empty()) {
        Change(_value.substr(0, Utf8::WithoutLast(_value)));
    }
}

bool InputField::IsFocused() const {
    return GetWorld().Ui().FocusedField() == this;
}

void InputField::Change(std::string value) {
    if (value == _value) {
        return;
    }
    // Stored before the handlers run, so they read the new text.
    _value = std::move(value);
    OnValueChanged.Invoke();
}

}  // namespace engine
