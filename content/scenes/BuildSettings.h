#pragma once

#include <memory>
#include <vector>

#include "content/ContentData.h"
#include "engine/World.h"

namespace content {

/// The scene builders by build index: 0 menu, 1 story mode, 2 ranking mode.
std::vector<engine::SceneBuilder> BuildSettings(std::shared_ptr<const ContentData> data);

}  // namespace content
