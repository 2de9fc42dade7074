/*
 * Each builder captures its own copy of the shared pointer, so the content data stays alive as
 * long as a builder that may still run. Both gameplay scenes share one builder function and differ
 * only in the mode passed.
 */
#include "content/scenes/BuildSettings.h"

#include "content/scenes/ClassroomScene.h"
#include "content/scenes/MenuScene.h"
#include "game/flow/GameState.h"

namespace content {

std::vector<engine::SceneBuilder> BuildSettings(std::shared_ptr<const ContentData> data) {
    return {
        [data](engine::World& world) { BuildMenuScene(world, *data); },
        [data](engine::World& world) {
            BuildClassroomScene(world, *data, sneaky::GameState::StoryMode);
        },
        [data](engine::World& world) {
            BuildClassroomScene(world, *data, sneaky::GameState::RankingMode);
        },
    };
}

}  // namespace content
