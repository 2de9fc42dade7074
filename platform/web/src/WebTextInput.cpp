#include "platform/web/WebTextInput.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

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

EM_JS(void, MoveTextBox, (float left, float top, float width, float height), {
    Module.sneakyTextBox.move(left, top, width, height);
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

// The fields a tap would focus, told to the page as one list.
EM_JS(void, BeginFieldList, (), {
    Module.sneakyFieldList = [];
});

EM_JS(void, AddToFieldList,
      (float left, float top, float width, float height, const char* text, int limit), {
    Module.sneakyFieldList.push([left, top, width, height, UTF8ToString(text), limit]);
});

EM_JS(void, SendFieldList, (), {
    Module.sneakyTextBox.fields(Module.sneakyFieldList);
    Module.sneakyFieldList = null;
});
// clang-format on

constexpr char kEnter[] = "\n";

}  // namespace

WebTextInput::WebTextInput(const std::filesystem::path& fontFile) : _coverage(fontFile) {
    HideTextBox();
}

void WebTextInput::Follow(engine::World& world) {
    TellFields(world);
    engine::InputField* focused = world.Ui().FocusedField();
    if (!focused) {
        Hide();
        return;
    }
    if (!_boxShown || _shown.Get() != focused) {
        _shown = focused;
        Show(*focused);
    } else if (const engine::Rect place = BoxPlace(*focused); place != _boxPlace) {
        _boxPlace = place;
        MoveTextBox(place.x, place.y, place.width, place.height);
    }
    PassTyping(world, *focused);
}

// Where the field lies, as fractions of the 16:9 picture (top-left origin), for the page to
// place the box over the letterboxed canvas.
engine::Rect WebTextInput::BoxPlace(engine::InputField& field) {
    const auto* rectangle = field.GetGameObject().GetComponent<engine::RectTransform>();
    const engine::Rect place = rectangle ? rectangle->CanvasRect() : engine::Rect{};
    const engine::Vector2 canvas = engine::Canvas::kReferenceSize;
    return {place.x / canvas.x, 1.0f - (place.y + place.height) / canvas.y, place.width / canvas.x,
            place.height / canvas.y};
}

void WebTextInput::Show(engine::InputField& field) {
    _boxShown = true;
    _boxPlace = BoxPlace(field);
    ShowTextBox(_boxPlace.x, _boxPlace.y, _boxPlace.width, _boxPlace.height, field.Value().c_str(),
                field.CharacterLimit);
}

// Each visible, interactable field that is the topmost control at its centre (a panel over it
// takes the tap), cut to the part its scroll view shows.
std::vector<WebTextInput::FieldPlace> WebTextInput::TappableFields(engine::World& world) {
    std::vector<FieldPlace> fields;
    const engine::Vector2 pixels = world.ScreenSize();
    for (const engine::CanvasItem& item : world.Ui().VisibleItems()) {
        auto* field = dynamic_cast<engine::InputField*>(item.Widget);
        if (!field || !field->Interactable || !item.TakesPresses) {
            continue;
        }
        const engine::Rect area = item.Area.Intersect(item.Clip);
        const engine::Vector2 size = item.Canvas->Size;
        const engine::Vector2 centre = area.Center();
        const engine::Vector2 screen{centre.x / size.x * pixels.x,
                                     (1.0f - centre.y / size.y) * pixels.y};
        if (area.width <= 0.0f || area.height <= 0.0f || world.Ui().ControlAt(screen) != field) {
            continue;
        }
        fields.push_back({{area.x / size.x, 1.0f - (area.y + area.height) / size.y,
                           area.width / size.x, area.height / size.y},
                          field->Value(),
                          field->CharacterLimit});
    }
    return fields;
}

void WebTextInput::TellFields(engine::World& world) {
    std::vector<FieldPlace> fields = TappableFields(world);
    if (fields == _fields) {
        return;
    }
    _fields = std::move(fields);
    BeginFieldList();
    for (const FieldPlace& field : _fields) {
        AddToFieldList(field.Place.x, field.Place.y, field.Place.width, field.Place.height,
                       field.Text.c_str(), field.Limit);
    }
    SendFieldList();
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
