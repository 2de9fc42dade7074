#pragma once

#include "content/ContentData.h"
#include "engine/World.h"

namespace content {

/// Scene 0: the run-wide managers; the menu screens join it later.
void BuildMenuScene(engine::World& world, const ContentData& data);

}  // namespace content
