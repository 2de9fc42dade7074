/*
 * Flattens the active canvases into one list of widgets in drawing order and routes pointer, wheel
 * and typed input to them. Walk fills the list, while ControlAt and Scroll read it backwards, so
 * that what is drawn last is asked first. A press accepted by Take goes to Press, FollowPointer
 * drags with it while it is held, and Release ends it; _pressed, _pressTaken and _drag carry it
 * between those calls. Take, FollowPointer and Scroll run Layout first, so that hits are tested
 * against the rectangles of the moment.
 */
#include "engine/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Check.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/ScrollView.h"
#include "engine/Scrollbar.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/TypeAnswer.h"
#include "engine/VerticalLayout.h"
#include "engine/World.h"

namespace engine {

namespace {

// A press on a control in a scroll view that moves this far (canvas units) drags the view
// instead, so a list of buttons scrolls under a finger.
constexpr float kDragThreshold = 12.0f;

// The search starts at the parent, so a scroll view never encloses itself; a disabled view is
// passed over for one further out.
ScrollView* EnclosingScrollView(const Component& control) {
    for (const Transform* at = control.GetTransform().Parent(); at; at = at->Parent()) {
        if (auto* view = at->Owner().GetComponent<ScrollView>(); view && view->Enabled()) {
            return view;
        }
    }
    return nullptr;
}

int Depth(const Component& component) {
    int depth = 0;
    for (const Transform* at = component.GetTransform().Parent(); at; at = at->Parent()) {
        ++depth;
    }
    return depth;
}

float Distance(Vector2 a, Vector2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Judges by type alone and reads no state, so the answer for one component holds for others of its
// type.
bool IsWidgetKind(const Component& component) {
    return dynamic_cast<const Image*>(&component) || dynamic_cast<const Text*>(&component) ||
           dynamic_cast<const Button*>(&component) || dynamic_cast<const InputField*>(&component) ||
           dynamic_cast<const Scrollbar*>(&component) ||
           dynamic_cast<const ScrollView*>(&component) || dynamic_cast<const Slider*>(&component);
}

// Every frame's walk asks it of every component of every widget object, and a component that
// is none of the kinds fails all seven casts.
bool IsWidget(const Component& component) {
    return AnswerForType(component, [](const Component& c) { return IsWidgetKind(c); });
}

// What a press can land on; everything else (labels, plain images) lets it through.
bool IsControl(const Component& component) {
    // A button that is not interactable answers false, which lets the press reach what is drawn
    // beneath it.
    if (const auto* button = dynamic_cast<const Button*>(&component)) {
        return button->Interactable;
    }
    if (const auto* field = dynamic_cast<const InputField*>(&component)) {
        return field->Interactable;
    }
    if (const auto* bar = dynamic_cast<const Scrollbar*>(&component)) {
        return bar->Interactable;
    }
    // A raycast target takes the press without acting on it, and so shields the controls under it.
    if (const auto* image = dynamic_cast<const Image*>(&component)) {
        return image->RaycastTarget;
    }
    return dynamic_cast<const ScrollView*>(&component) != nullptr;
}

// Canvas y grows upwards, so sinking subtracts: y 100 with a sink of 4 gives 96.
Rect Lowered(Rect area, float sink) {
    area.y -= sink;
    return area;
}

}  // namespace

// Where a subtree is being walked: the part of the canvas it may show in, how far a held button
// above it moved it, and whether it is a hidden panel's, drawn as it goes.
struct UiSystem::WalkState {
    // Only ever narrows on the way down, since it is replaced by an intersection with itself.
    Rect Clip;
    // Sum over the enabled buttons on the path, the nearest included.
    float Sink = 0.0f;
    bool TakesPresses = true;
    // Walking for the widgets of hidden panels, and under one.
    bool ForHidden = false;
    bool Hidden = false;
};

// The widgets of `object` and its descendants in drawing order; a scroll view's viewport clips
// what lies under it. A canvas nested inside is walked on its own.
void UiSystem::Walk(GameObject& object, WalkState state, const Canvas& canvas,
                    std::vector<CanvasItem>& items) const {
    if (!object.IsLive()) {
        return;
    }
    if (!object.ActiveSelf()) {
        if (!IsDrawnWhileHidden(object) && !state.ForHidden) {
            return;
        }
        // An inactive object registered through DrawWhileHidden still counts as visible, unless
        // something above it already set Hidden. Its widgets thus come out in the visible pass,
        // without taking presses.
        state.Hidden = state.Hidden || !IsDrawnWhileHidden(object);
        state.TakesPresses = false;
    }
    WalkState childState = state;
    if (const auto* rect = object.GetComponent<RectTransform>()) {
        // Added before the area is worked out, so the button's own image sinks together with its
        // children.
        if (const auto* button = object.GetComponent<Button>(); button && button->Enabled()) {
            childState.Sink += button->Sink();
        }
        const Rect area = Lowered(rect->CanvasRect(), childState.Sink);
        for (const auto& component : object.Components()) {
            // Matching the two flags puts a widget in the visible pass or the hidden one, not
            // both. Enabled() is asked of the component alone, because its object may be inactive
            // here.
            if (state.Hidden == state.ForHidden && component->IsLive() && component->Enabled() &&
                IsWidget(*component)) {
                // Uses the clip from above, not the one narrowed below, so a scroll view's own
                // background is not cut by its own viewport.
                items.push_back({component.get(), &canvas, area, state.Clip, state.TakesPresses});
            }
        }
        if (const auto* view = object.GetComponent<ScrollView>(); view && view->Enabled()) {
            childState.Clip = state.Clip.Intersect(area);
        }
    }
    for (Transform* child : object.GetTransform().Children()) {
        // A nested canvas is skipped even when it is disabled, so its widgets do not fall to the
        // outer canvas.
        if (!child->Owner().GetComponent<Canvas>()) {
            Walk(child->Owner(), childState, canvas, items);
        }
    }
}

bool UiSystem::IsDrawnWhileHidden(const GameObject& object) const {
    return std::any_of(_drawnWhileHidden.begin(), _drawnWhileHidden.end(),
                       [&](const Ref<GameObject>& panel) { return panel.Get() == &object; });
}

void UiSystem::DrawWhileHidden(GameObject& panel, bool draw) {
    // Drops the panel's earlier entry, so asking twice leaves one, and clears out references whose
    // object is gone.
    std::erase_if(_drawnWhileHidden,
                  [&](const Ref<GameObject>& drawn) { return !drawn || drawn.Get() == &panel; });
    if (draw) {
        _drawnWhileHidden.emplace_back(panel);
    }
}

void UiSystem::Layout() {
    // Deepest first: an inner layout that fits its height must be done before the outer one reads
    // that height to place its rows.
    std::vector<VerticalLayout*> layouts = _world.FindObjectsOfType<VerticalLayout>();
    std::stable_sort(layouts.begin(), layouts.end(),
                     [](const auto* a, const auto* b) { return Depth(*a) > Depth(*b); });
    for (VerticalLayout* layout : layouts) {
        if (layout->IsActiveAndEnabled()) {
            layout->Arrange();
        }
    }
    // After the layouts, because arranging the rows can change the height of the content being
    // scrolled.
    for (ScrollView* view : _world.FindObjectsOfType<ScrollView>()) {
        if (view->IsActiveAndEnabled()) {
            view->Apply();
        }
    }
}

std::vector<CanvasItem> UiSystem::VisibleItems() const {
    return Items(false);
}

std::vector<CanvasItem> UiSystem::HiddenItems() const {
    return Items(true);
}

std::vector<CanvasItem> UiSystem::Items(bool hidden) const {
    std::vector<Canvas*> canvases = _world.FindObjectsOfType<Canvas>();
    std::erase_if(canvases, [](const Canvas* canvas) { return !canvas->IsActiveAndEnabled(); });
    // Lower orders are drawn first and so pressed last; the stable sort keeps equal orders as they
    // were found.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->SortingOrder < b->SortingOrder;
    });
    std::vector<CanvasItem> items;
    for (const Canvas* canvas : canvases) {
        // Starts at the children, so a widget sitting on the canvas object itself is not listed.
        for (Transform* child : canvas->GetTransform().Children()) {
            if (!child->Owner().GetComponent<Canvas>()) {
                // Filled by position: Clip, Sink, TakesPresses, ForHidden. Reordering the fields
                // of WalkState would change the meaning here.
                Walk(child->Owner(), {canvas->CanvasRect(), 0.0f, true, hidden}, *canvas, items);
            }
        }
    }
    return items;
}

bool UiSystem::Take(const PointerEvent& event, Vector2 screen) {
    Layout();
    if (event.EventKind == PointerEvent::Kind::Up) {
        // The end of a press belongs to the UI only if its start did; otherwise false leaves it to
        // the game's input.
        if (!std::exchange(_pressTaken, false)) {
            return false;
        }
        Release(screen);
        return true;
    }
    Component* control = ControlAt(screen);
    // Pressing the focused field again keeps the focus; pressing anything else, or nothing, ends
    // its editing before the new press acts.
    if (control != FocusedField()) {
        Focus(nullptr);
    }
    _pressTaken = control != nullptr;
    if (control) {
        Press(*control, screen);
    }
    return _pressTaken;
}

void UiSystem::FollowPointer(Vector2 screen) {
    if (!_pressTaken) {
        return;
    }
    Layout();
    // Null once the pressed control is gone; the casts then give null too, and nothing is dragged.
    Component* control = _pressed.Get();
    if (auto* bar = dynamic_cast<Scrollbar*>(control)) {
        DragScrollbar(*bar, screen);
        return;
    }
    if (auto* view = dynamic_cast<ScrollView*>(control)) {
        DragScrollView(*view, screen);
        return;
    }
    ScrollView* view = _drag.View.Get();
    // With a press at y 300, moving straight to 312 is still a press, while 313 starts the drag.
    if (control && view && Distance(CanvasPoint(*view, screen), _drag.Start) > kDragThreshold) {
        if (auto* button = dynamic_cast<Button*>(control)) {
            button->_pressed = false;
        }
        // From now on the view is what is pressed, so later frames take the branch above and
        // Release has no button to click. _drag.Start stays at the original press, so the content
        // catches up the whole distance at once.
        _pressed = view;
        DragScrollView(*view, screen);
    }
}

// The wheel moves the innermost scroll view under the pointer, or the one whose bar it is over.
void UiSystem::Scroll(float notches, Vector2 screen) {
    Layout();
    const std::vector<CanvasItem> items = VisibleItems();
    // Buttons, images and labels do not stop the wheel: the loop goes on past them to a view or an
    // interactable bar.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        const Vector2 point = ToCanvas(screen, *item->Canvas);
        if (!item->TakesPresses || !item->Area.Contains(point) || !item->Clip.Contains(point)) {
            continue;
        }
        if (auto* view = dynamic_cast<ScrollView*>(item->Widget)) {
            view->ScrollBy(notches * view->WheelStep);
            return;
        }
        if (auto* bar = dynamic_cast<Scrollbar*>(item->Widget); bar && bar->Interactable) {
            for (ScrollView* view : _world.FindObjectsOfType<ScrollView>()) {
                // A bar tied to a view scrolls by that view's own step, as if the pointer were
                // over the view.
                if (view->VerticalScrollbar == bar) {
                    view->ScrollBy(notches * view->WheelStep);
                    return;
                }
            }
            constexpr float kBarWheelStep = 0.1f;
            // A bar without a view moves by a tenth per notch: three notches add 0.3.
            bar->SetValue(bar->Value() + notches * kBarWheelStep);
            return;
        }
    }
}

// As with the pointer, pressing anything else ends the editing of the focused field first.
void UiSystem::Click(Component& control) {
    if (auto* button = dynamic_cast<Button*>(&control)) {
        Focus(nullptr);
        if (button->IsActiveAndEnabled() && button->Interactable) {
            button->PlayPressSound();
        }
        button->Click();
        return;
    }
    auto* field = dynamic_cast<InputField*>(&control);
    Check(field != nullptr, "only a button or an input field can be clicked");
    // A field that cannot be edited leaves the present focus alone.
    if (field->IsActiveAndEnabled() && field->Interactable) {
        Focus(field);
    }
}

bool UiSystem::Type(std::string_view utf8) {
    // The result tells the caller whether a field was there to receive the text.
    InputField* field = FocusedField();
    if (field) {
        field->Type(utf8);
    }
    return field != nullptr;
}

bool UiSystem::Backspace() {
    InputField* field = FocusedField();
    if (field) {
        field->Backspace();
    }
    return field != nullptr;
}

InputField* UiSystem::FocusedField() const {
    InputField* field = _focused.Get();
    // The reference may outlast its use: a field switched off meanwhile counts as no focus.
    return field && field->IsActiveAndEnabled() && field->Interactable ? field : nullptr;
}

void UiSystem::Focus(InputField* field) {
    InputField* previous = FocusedField();
    // Set before the old field's event, so a handler asking for the focus already sees the new
    // one. Focusing the same field again raises nothing.
    _focused = field;
    if (previous && previous != field) {
        previous->OnEndEdit.Invoke();
    }
}

Vector2 UiSystem::ToCanvas(Vector2 screen, const Canvas& canvas) const {
    return ToCanvas(screen, canvas.Size);
}

Vector2 UiSystem::ToCanvas(Vector2 screen, Vector2 canvasSize) const {
    const Vector2 pixels = _world.ScreenSize();
    // Screen y grows downwards and canvas y upwards. On a 1600x1200 screen with an 800x600 canvas,
    // (400, 300) becomes (200, 450).
    return {screen.x * canvasSize.x / pixels.x, canvasSize.y - screen.y * canvasSize.y / pixels.y};
}

Component* UiSystem::ControlAt(Vector2 screen) const {
    const std::vector<CanvasItem> items = VisibleItems();
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        const Vector2 point = ToCanvas(screen, *item->Canvas);
        if (item->TakesPresses && item->Area.Contains(point) && item->Clip.Contains(point) &&
            IsControl(*item->Widget)) {
            return item->Widget;
        }
    }
    return nullptr;
}

void UiSystem::Press(Component& control, Vector2 screen) {
    _pressed = &control;
    // Kept for any control, since a press on a button may yet turn into a drag of the view around
    // it.
    _drag.View = EnclosingScrollView(control);
    if (ScrollView* view = _drag.View.Get()) {
        _drag.Start = CanvasPoint(*view, screen);
        _drag.StartPosition = view->VerticalNormalizedPosition();
    }
    if (auto* button = dynamic_cast<Button*>(&control)) {
        button->_pressed = true;
        button->PlayPressSound();
    } else if (auto* bar = dynamic_cast<Scrollbar*>(&control)) {
        const float pointY = CanvasPoint(*bar, screen).y;
        const Rect handle = bar->HandleRect();
        const bool onHandle = pointY >= handle.y && pointY <= handle.y + handle.height;
        // Gripping the handle keeps it under the pointer where it was caught: handle at 100, press
        // at 110, offset 10. A press beside it centres the handle there instead.
        _drag.GrabOffset = onHandle ? pointY - handle.y : handle.height / 2.0f;
        DragScrollbar(*bar, screen);
    } else if (auto* view = dynamic_cast<ScrollView*>(&control)) {
        // Replaces the start taken from an enclosing view, because a pressed view drags itself.
        _drag.Start = CanvasPoint(*view, screen);
        _drag.StartPosition = view->VerticalNormalizedPosition();
    }
}

// A button clicks when the press ends over it, still visible and interactable; an input field
// takes the focus the same way.
void UiSystem::Release(Vector2 screen) {
    Component* control = _pressed.Get();
    // Cleared before any click handler runs, so the press is already over for it.
    _pressed = nullptr;
    if (auto* button = dynamic_cast<Button*>(control)) {
        button->_pressed = false;
        // Asks again what lies under the pointer, so a button that was covered or switched off
        // during the press does not click.
        if (ControlAt(screen) == button) {
            button->Click();
        }
    } else if (auto* field = dynamic_cast<InputField*>(control)) {
        if (ControlAt(screen) == field) {
            Focus(field);
        }
    }
}

void UiSystem::DragScrollbar(Scrollbar& bar, Vector2 screen) {
    const float pointY = CanvasPoint(bar, screen).y;
    bar.SetValue(bar.ValueAt(pointY - _drag.GrabOffset));
}

// Dragging the content up shows more of its bottom.
void UiSystem::DragScrollView(ScrollView& view, Vector2 screen) {
    const float range = view.ScrollableHeight();
    // Content that fits has nowhere to go, and the division below needs a range above zero.
    if (range <= 0.0f) {
        return;
    }
    const float moved = CanvasPoint(view, screen).y - _drag.Start.y;
    // Measured from the start of the press, so repeated calls do not add up: from 1.0, moving up
    // 50 of a range of 200 gives 0.75.
    view.SetVerticalNormalizedPosition(_drag.StartPosition - moved / range);
}

Vector2 UiSystem::CanvasPoint(const Component& widget, Vector2 screen) const {
    // Begins at the widget itself and takes the nearest canvas; without one, the reference size
    // stands in.
    for (const Transform* at = &widget.GetTransform(); at; at = at->Parent()) {
        if (const auto* canvas = at->Owner().GetComponent<Canvas>()) {
            return ToCanvas(screen, *canvas);
        }
    }
    return ToCanvas(screen, Canvas::kReferenceSize);
}

}  // namespace engine
