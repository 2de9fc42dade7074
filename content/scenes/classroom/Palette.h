#pragma once

#include "engine/Color.h"

// Colours the classroom's labels share with its art.
namespace content::palette {

/// The dark outline colour of the drawings: readable on the light wall and windows.
inline constexpr engine::Color kInk{0.17f, 0.13f, 0.18f, 1.0f};
/// The cards and panels that ink is written on.
inline constexpr engine::Color kPaper{0.99f, 0.97f, 0.91f, 1.0f};
/// The dimming behind a panel that covers the screen.
inline constexpr engine::Color kBackdrop{0.08f, 0.06f, 0.1f, 0.55f};
/// Text that tells the player what went wrong (no money, no name, no board).
inline constexpr engine::Color kWarning{0.78f, 0.12f, 0.1f, 1.0f};

}  // namespace content::palette
