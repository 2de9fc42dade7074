/*
 * Builds canvas widgets in layers: MakeWidget and MakeFullWidget create a child object with its
 * rectangle, and the label, box, panel and button builders add the visible components on top.
 * Buttons also look up the click sound by object name in the world. AddPanelTransition and LabelOf
 * later find parts by child order, so the first child of a panel or button has a fixed meaning.
 */
#include "content/scenes/CanvasParts.h"

#include "content/scenes/ManagersObject.h"
#include "content/scenes/classroom/Palette.h"
#include "engine/AudioSource.h"
#include "engine/Canvas.h"
#include "engine/PanelTransition.h"

namespace content {

namespace {

constexpr engine::Color kButtonFace{0.99f, 0.86f, 0.45f, 1.0f};
constexpr engine::Color kButtonPressed{0.93f, 0.72f, 0.3f, 1.0f};
constexpr engine::Color kButtonDisabled{0.8f, 0.78f, 0.72f, 0.6f};
constexpr float kButtonSink = 4.0f;

// The lookup happens once, when a button is made. The managers' object, which holds the click
// sound, must therefore be built before the canvas; otherwise the button gets an empty reference.
engine::Ref<engine::AudioSource> ClickSound(const engine::World& world) {
    const engine::GameObject* object = world.Find(kButtonClickName);
    return object ? engine::Ref<engine::AudioSource>(object->GetComponent<engine::AudioSource>())
                  : engine::Ref<engine::AudioSource>();
}

}  // namespace

engine::GameObject& MakeCanvas(engine::World& world, std::string name) {
    engine::GameObject& object = world.CreateObject(std::move(name));
    object.AddComponent<engine::Canvas>();
    return object;
}

engine::GameObject& MakeWidget(engine::World& world, std::string name, engine::GameObject& parent,
                               const Place& place) {
    engine::GameObject& object = world.CreateObject(std::move(name), &parent.GetTransform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchor(place.Anchor);
    // With pivot and anchor equal, the offset is measured between matching points. At kTopRight an
    // offset of (-20, -10) puts the widget's top-right corner 20 units left of and 10 below the
    // parent's.
    rect.Pivot = place.Anchor;
    rect.AnchoredPosition = place.Offset;
    rect.SizeDelta = place.Size;
    return object;
}

engine::GameObject& MakeFullWidget(engine::World& world, std::string name,
                                   engine::GameObject& parent) {
    engine::GameObject& object = world.CreateObject(std::move(name), &parent.GetTransform());
    object.AddComponent<engine::RectTransform>().Stretch();
    return object;
}

engine::Text& MakeLabel(engine::World& world, std::string name, engine::GameObject& parent,
                        const Place& place, std::string text, float fontSize, engine::Color color) {
    auto& label = MakeWidget(world, std::move(name), parent, place).AddComponent<engine::Text>();
    label.Value = std::move(text);
    label.FontSize = fontSize;
    label.Color = color;
    return label;
}

engine::GameObject& MakeModalPanel(engine::World& world, std::string name,
                                   engine::GameObject& parent, engine::Color color) {
    engine::GameObject& panel = MakeFullWidget(world, std::move(name), parent);
    auto& backdrop = panel.AddComponent<engine::Image>();
    backdrop.Color = color;
    backdrop.RaycastTarget = true;
    return panel;
}

engine::GameObject& MakeBox(engine::World& world, std::string name, engine::GameObject& parent,
                            const Place& place, engine::Color color) {
    engine::GameObject& box = MakeWidget(world, std::move(name), parent, place);
    box.AddComponent<engine::Image>().Color = color;
    return box;
}

engine::Button& MakeButton(engine::World& world, std::string name, engine::GameObject& parent,
                           const Place& place, std::string text, float fontSize) {
    // The name is copied here, not moved, because the label's name is built from it below.
    engine::GameObject& object = MakeWidget(world, name, parent, place);
    auto& button = object.AddComponent<engine::Button>();
    button.Normal.Color = kButtonFace;
    button.Pressed.Color = kButtonPressed;
    button.Disabled.Color = kButtonDisabled;
    button.PressedSink = kButtonSink;
    button.PressSound = ClickSound(world);
    // The label has to stay the button's first child, since LabelOf takes whatever comes first.
    // Add further children after it.
    auto& label = MakeFullWidget(world, name + " Label", object).AddComponent<engine::Text>();
    label.Value = std::move(text);
    label.FontSize = fontSize;
    label.Color = palette::kInk;
    return button;
}

// The box must already be in the panel when this is called: front() on a panel with no children is
// undefined behaviour. The box is what the transition gets as its content, and the panel's own
// image is its backdrop.
void AddPanelTransition(engine::GameObject& canvas, engine::GameObject& panel) {
    auto& transition = canvas.AddComponent<engine::PanelTransition>();
    transition.Panel = panel;
    transition.Content =
        panel.GetTransform().Children().front()->Owner().GetComponent<engine::RectTransform>();
    transition.Backdrop = panel.GetComponent<engine::Image>();
}

// Only for buttons with a text on their first child; neither the child nor its text is checked
// before use.
engine::Text& LabelOf(const engine::Button& button) {
    return *button.GetGameObject()
                .GetTransform()
                .Children()
                .front()
                ->Owner()
                .GetComponent<engine::Text>();
}

}  // namespace content
