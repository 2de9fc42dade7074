#pragma once

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"

namespace engine {

/// On-screen widgets: how a scene builder makes them.
///
/// A canvas is an object with a Canvas; widgets are objects below it with a RectTransform and
/// one widget component: Image, Text, Button, InputField, Scrollbar, ScrollView, VerticalLayout.
/// Canvas units are the game's 1280 x 720 logical pixels, origin bottom-left, y up. An Image or
/// Text without a RectTransform stays a world-space one (as the classroom's meters and labels).
///
///     auto& canvasObject = world.CreateObject("Canvas");
///     canvasObject.AddComponent<engine::Canvas>();
///     auto& pause = world.CreateObject("PauseButton", &canvasObject.GetTransform());
///     auto& rect = pause.AddComponent<engine::RectTransform>();
///     rect.SetAnchor({1, 1}); rect.Pivot = {1, 1};                // top-right corner
///     rect.SizeDelta = {96, 96}; rect.AnchoredPosition = {-24, -24};
///     auto& button = pause.AddComponent<engine::Button>();
///     button.OnClick(gameplayUi, &UIGameplayManager::PauseButton); // scene order = call order
///     button.OnClick(menu, &UIMenuManager::OpenPanelButton, shopPanel); // bound argument
///     auto& label = world.CreateObject("Label", &pause.GetTransform());
///     label.AddComponent<engine::RectTransform>().Stretch();
///     auto& text = label.AddComponent<engine::Text>();
///     text.Value = "II";
///     text.FontSize = 40;  // canvas units on a canvas
///
/// A scroll list: a viewport object with a RectTransform and a ScrollView; under it a content
/// object with a RectTransform anchored across the top (AnchorMin {0, 1}, AnchorMax {1, 1}) and a
/// VerticalLayout; rows under the content, each with a RectTransform of its own height. A
/// Scrollbar object beside the viewport, set as the view's VerticalScrollbar, shows and sets the
/// position (1 = top). A hidden object hides its subtree; presses land on the topmost visible
/// interactable control (and never reach the input actions), else go through.
///
/// The root of a tree of on-screen widgets, drawn over the world in the game's logical
/// coordinates and letterboxed with it. Widgets are the objects under it that carry a
/// RectTransform; they draw in hierarchy order (parent before children, siblings in order), so a
/// later sibling is on top. Several canvases draw by `SortingOrder`, then creation order.
class Canvas : public Component {
public:
    /// The game's logical screen.
    static constexpr Vector2 kReferenceSize{1280.0f, 720.0f};

    /// Canvas units across the whole screen; the logical screen by default.
    Vector2 Size = kReferenceSize;
    int SortingOrder = 0;

    Rect CanvasRect() const { return {0.0f, 0.0f, Size.x, Size.y}; }
};

}  // namespace engine
