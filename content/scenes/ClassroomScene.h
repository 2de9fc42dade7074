#pragma once

#include "content/ContentData.h"
#include "engine/World.h"
#include "game/flow/GameState.h"

namespace content {

/// The classroom shared by both gameplay scenes (1 story mode, 2 ranking mode): a copy of the
/// managers object first, then the coordinator with its end-of-game manager and end objects.
/// Story mode's coordinator also carries the class time.
void BuildClassroomScene(engine::World& world, const ContentData& data, sneaky::GameState mode);

}  // namespace content
