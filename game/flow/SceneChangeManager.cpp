/*
 * Passes a scene's build index on to the world's loader.
 */
#include "game/flow/SceneChangeManager.h"

#include "engine/World.h"

namespace sneaky {

void SceneChangeManager::ChangeScene(int number) {
    GetWorld().LoadScene(number);
}

}  // namespace sneaky
