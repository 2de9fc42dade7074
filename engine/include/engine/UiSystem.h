#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/PointerSource.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"

namespace engine {

class Button;
class Canvas;
class Component;
class InputField;
class Scrollbar;
class ScrollView;
class World;

/// One widget to draw: its component, its rectangle and the part of the canvas it may show in
/// (the canvas, or the viewports of the scroll views around it), in its canvas's units.
struct CanvasItem {
    Component* Widget = nullptr;
    const engine::Canvas* Canvas = nullptr;
    Rect Area;
    Rect Clip;
    /// False for the widgets of a hidden panel that is still drawn as it goes.
    bool TakesPresses = true;
};

/// The world's on-screen controls: it lays the canvases out, gets the first look at every
/// pointer press (a press on a visible control never reaches the input actions), tracks the
/// focused input field and takes text typed into it.
class UiSystem {
public:
    explicit UiSystem(World& world) : _world(world) {}
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    /// Arranges vertical layouts (innermost first), then places scroll views' content. Runs
    /// before every press, wheel turn or drag is placed, and before every frame is drawn.
    void Layout();
    /// The visible widgets of every active canvas, back to front (Image, Text, Slider, Button,
    /// InputField, Scrollbar and ScrollView components on active objects with a rectangle, and
    /// on the hidden panels drawn as they go). A held button and what is on it are placed lower
    /// by its sink.
    std::vector<CanvasItem> VisibleItems() const;
    /// The widgets of the hidden panels of every active canvas (those under an inactive object
    /// that is not drawn as it goes), back to front, each placed where it would be drawn were it
    /// shown; none of them takes presses. What a panel will show when it opens, known ahead.
    std::vector<CanvasItem> HiddenItems() const;
    /// While `draw`, the hidden `panel` goes on being drawn where it stands in the hierarchy
    /// (as a panel that closes with a transition), taking no presses; shown, it draws anyway.
    void DrawWhileHidden(GameObject& panel, bool draw);

    /// Offered each pointer event at `screen` pixels before the input actions; true when the UI
    /// takes it. A press is taken when it lands on a visible control (an interactable button,
    /// input field or scrollbar, a scroll view, or an image marked as a raycast target); the
    /// release that ends a taken press is taken as well and clicks a button it is over.
    bool Take(const PointerEvent& event, Vector2 screen);
    /// Follows the pointer while a scrollbar or scroll view is being dragged; a press on a
    /// control inside a scroll view that moves a little way becomes a drag of the view.
    void FollowPointer(Vector2 screen);
    /// Wheel `notches` (positive: away from the user, towards the top) over `screen` pixels.
    void Scroll(float notches, Vector2 screen);

    /// What a press and release does to the control: a button ends the editing of the focused
    /// field and clicks, an input field takes the focus. `control` must be a Button or an
    /// InputField.
    void Click(Component& control);
    /// Types into the focused input field; false when no field has the focus.
    bool Type(std::string_view utf8);
    bool Backspace();
    /// The input field that takes typed text now, or nullptr.
    InputField* FocusedField() const;
    /// Moves the focus (nullptr: none); the field that loses it runs its end-edit calls.
    void Focus(InputField* field);

    /// A point in screen pixels (origin top-left, y down) in `canvas` units (y up).
    Vector2 ToCanvas(Vector2 screen, const engine::Canvas& canvas) const;
    /// The topmost visible control under `screen` pixels, or nullptr.
    Component* ControlAt(Vector2 screen) const;

private:
    struct Drag {
        float GrabOffset = 0.0f;  // scrollbar: pointer height above the handle's bottom
        Ref<ScrollView> View;     // the scroll view the press began in, if any
        Vector2 Start;            // where the press began, in that view's canvas units
        float StartPosition = 0.0f;
    };

    void Press(Component& control, Vector2 screen);
    void Release(Vector2 screen);
    void DragScrollbar(Scrollbar& bar, Vector2 screen);
    void DragScrollView(ScrollView& view, Vector2 screen);
    Vector2 ToCanvas(Vector2 screen, Vector2 canvasSize) const;
    // `screen` in the units of the canvas that holds `widget`.
    Vector2 CanvasPoint(const Component& widget, Vector2 screen) const;

    struct WalkState;

    std::vector<CanvasItem> Items(bool hidden) const;

    void Walk(GameObject& object, WalkState state, const Canvas& canvas,
              std::vector<CanvasItem>& items) const;
    bool IsDrawnWhileHidden(const GameObject& object) const;

    World& _world;
    std::vector<Ref<GameObject>> _drawnWhileHidden;
    Ref<Component> _pressed;
    bool _pressTaken = false;
    Drag _drag;
    Ref<InputField> _focused;
};

}  // namespace engine
