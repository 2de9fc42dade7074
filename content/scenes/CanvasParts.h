#pragma once

#include <string>

#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Vector2.h"
#include "engine/World.h"

// Builders of on-screen widgets, shared by every scene that has a canvas. Places are in canvas
// units (1280 x 720, y up).
namespace content {

/// Points of a parent's rectangle, as fractions of its size from the bottom-left corner.
inline constexpr engine::Vector2 kTopLeft{0.0f, 1.0f};
inline constexpr engine::Vector2 kTop{0.5f, 1.0f};
inline constexpr engine::Vector2 kTopRight{1.0f, 1.0f};
inline constexpr engine::Vector2 kLeft{0.0f, 0.5f};
inline constexpr engine::Vector2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vector2 kRight{1.0f, 0.5f};
inline constexpr engine::Vector2 kBottomLeft{0.0f, 0.0f};
inline constexpr engine::Vector2 kBottom{0.5f, 0.0f};
inline constexpr engine::Vector2 kBottomRight{1.0f, 0.0f};

/// Where a widget hangs in its parent: `anchor` is both the parent's point and the widget's own
/// pivot, so (0.5, 1) hangs it from the middle of the top edge and `offset` moves it from there.
struct Place {
    engine::Vector2 Anchor{0.5f, 0.5f};
    engine::Vector2 Offset;
    engine::Vector2 Size{100.0f, 100.0f};
};

/// A canvas covering the screen, drawn over the world.
engine::GameObject& MakeCanvas(engine::World& world, std::string name);

/// A widget's object at `place` under `parent` (a canvas or another widget).
engine::GameObject& MakeWidget(engine::World& world, std::string name, engine::GameObject& parent,
                               const Place& place);
/// A widget's object filling `parent`.
engine::GameObject& MakeFullWidget(engine::World& world, std::string name,
                                   engine::GameObject& parent);

/// A label at `place` under `parent`.
engine::Text& MakeLabel(engine::World& world, std::string name, engine::GameObject& parent,
                        const Place& place, std::string text, float fontSize, engine::Color color);

/// A panel filling `parent` with a backdrop of `color` that takes the presses landing on it, so
/// nothing behind it reacts.
engine::GameObject& MakeModalPanel(engine::World& world, std::string name,
                                   engine::GameObject& parent, engine::Color color);

/// A plain coloured box at `place`.
engine::GameObject& MakeBox(engine::World& world, std::string name, engine::GameObject& parent,
                            const Place& place, engine::Color color);

/// A button at `place` with a label of `text` (a child filling it); its on-click calls are bound
/// by the caller. Held down, it sinks a little; a press on it clicks (the run-wide click sound).
engine::Button& MakeButton(engine::World& world, std::string name, engine::GameObject& parent,
                           const Place& place, std::string text, float fontSize);
/// Makes `panel` (a modal panel whose first child is its box) slide in and out as it is shown
/// and hidden; the canvas that holds it runs the transition.
void AddPanelTransition(engine::GameObject& canvas, engine::GameObject& panel);

/// The label of a button that MakeButton made.
engine::Text& LabelOf(const engine::Button& button);

}  // namespace content
