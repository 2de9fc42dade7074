#pragma once

#include "content/ContentData.h"
#include "engine/World.h"

namespace content {

/// The ads object with the ads manager and its units; every scene creates it right after the
/// managers' object (the cadence subscribes to the game manager's events when created), so it
/// lives from the first scene a run loads.
void BuildAdsObject(engine::World& world, const ContentData& data);

}  // namespace content
