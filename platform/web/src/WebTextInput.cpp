#include "platform/web/WebTextInput.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/UiSystem.h"
#include "engine/World.h"

namespace platform::web {

namespace {

// The page owns the text box (platform/web/page/pre.js); these reach it through
// Module.sneakyTextBox.
// clang-format off
EM_JS(void, ShowTextBox,
      (float left, float top, float width, float height, const char* text, int limit), {
    Module.sneakyTextBox.show(left, top, width, height, UTF8ToString(text), limit);
});

EM_JS(void, HideTextBox, (), {
    Module.sneakyTextBox.hide();
});

// The box's text when it changed since the last call (the caller frees it), else null; "\n"
// alone once Enter was pressed.
EM_JS(char*, TakeTextBoxChange, (), {
    const text = Module.sneakyTextBox.take();
    return text === null ? 0 : allocateUTF8(text);
});

EM_JS(void, SetTextBoxText, (const char* text), {
    Module.sneakyTextBox.set(UTF8ToString(text));
});
// clang-format on

constexpr char kEnter[] = "\n";

}  // namespace

WebTextInput::WebTextInput(const std::filesystem::path& fontFile) : _coverage(fontFile) {
    HideTextBox();
}

void WebTextInput::Follow(engine::World& world) {
    engine::InputField* focused = world.Ui().FocusedField();
    if (!focused) {
        Hide();
        return;
    }
    if (!_boxShown || _shown.Get() != focused) {
        _shown = focused;
        Show(*focused);
    }
    PassTyping(world, *focused);
}

// Where the field lies, as fractions of the 16:9 picture (top-left origin), for the page to
// place the box over the letterboxed canvas.
void WebTextInput::Show(engine::InputField& field) {
    const auto* rectangle = field.GetGameObject().GetComponent<engine::RectTransform>();
    const engine::Rect place = rectangle ? rectangle->CanvasRect() : engine::Rect{};
    const engine::Vector2 canvas = engine::Canvas::kReferenceSize;
    _boxShown = true;
    ShowTextBox(place.x / canvas.x, 1.0f - (place.y + place.height) / canvas.y,
                place.width / canvas.x, place.height / canvas.y, field.Value().c_str(),
                field.CharacterLimit);
}

void WebTextInput::Hide() {
    if (_boxShown) {
        HideTextBox();
        _boxShown = false;
    }
    _shown = nullptr;
}

void WebTextInput::PassTyping(engine::World& world, engine::InputField& field) {
    char* change = TakeTextBoxChange();
    if (!change) {
        return;
    }
    const std::string text = change;
    std::free(change);
    if (text == kEnter) {
        world.Ui().Focus(nullptr);
        Hide();
        return;
    }
    field.SetValue(_coverage.Drawable(text));
    // The field may have cut the text (its limit counts code points, the box's UTF-16 units) or
    // refused characters the font lacks.
    if (field.Value() != text) {
        SetTextBoxText(field.Value().c_str());
    }
}

}  // namespace platform::web
