#include "content/scenes/MenuScene.h"

#include "content/scenes/HighScoresObject.h"
#include "content/scenes/ManagersObject.h"

namespace content {

void BuildMenuScene(engine::World& world, const ContentData& data) {
    BuildManagersObject(world, data);
    BuildHighScoresObject(world, data);
}

}  // namespace content
