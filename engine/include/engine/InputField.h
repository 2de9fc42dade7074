#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/HandlerList.h"
#include "engine/TextAlignment.h"

namespace engine {

/// A one-line text entry on the canvas (its object needs a RectTransform). A click focuses it;
/// while focused it receives typed text and backspaces (the frontend's text input, or a script),
/// with the caret at the end of the text. A press anywhere else ends the editing. It holds
/// well-formed UTF-8 only and never splits a code point.
class InputField : public Component {
public:
    bool Interactable = true;
    /// Most code points the text may hold; 0 for no limit.
    int CharacterLimit = 0;
    /// Shown, greyed, while the text is empty.
    std::string Placeholder;
    /// Height of a line in canvas units.
    float FontSize = 32.0f;
    TextAlignment Alignment = TextAlignment::Left;
    Color TextColor{0.12f, 0.12f, 0.14f, 1.0f};
    Color PlaceholderColor{0.12f, 0.12f, 0.14f, 0.45f};
    Color BackgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
    /// Runs after every change of the text.
    HandlerList OnValueChanged;
    /// Runs when the field loses the focus.
    HandlerList OnEndEdit;

    const std::string& Value() const { return _value; }
    /// Replaces the text: malformed bytes are dropped, and it is cut to the character limit.
    void SetValue(std::string_view text);
    /// Adds `text` at the caret, as much of it as the character limit leaves room for.
    void Type(std::string_view text);
    /// Removes the code point before the caret, if any.
    void Backspace();
    /// Byte offset of the caret in Value(): always its end.
    std::size_t CaretPosition() const { return _value.size(); }
    bool IsFocused() const;

private:
    void Change(std::string value);

    std::string _value;
};

}  // namespace engine
