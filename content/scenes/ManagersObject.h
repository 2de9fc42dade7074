#pragma once

#include "content/ContentData.h"
#include "engine/World.h"
#include "game/flow/GameManager.h"

namespace content {

/// The run-wide output of the buttons' click, a child of the managers' object, so that a click
/// which hides its screen or leaves the scene plays to its end.
inline constexpr const char* kButtonClickName = "ButtonClick";

/// The game manager's scene object with the run-wide managers it references; every scene that
/// carries it creates it first, so GameManager::Instance() is set before any other component.
sneaky::GameManager& BuildManagersObject(engine::World& world, const ContentData& data);

}  // namespace content
