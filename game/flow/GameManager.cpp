/*
 * Claims the world's GameManager slot for the first one created and sets the frame-rate target
 * when it starts.
 */
#include "game/flow/GameManager.h"

#include "engine/World.h"

namespace sneaky {

namespace {

constexpr int kTargetFrameRate = 60;

}  // namespace

engine::Ref<GameManager>& GameManager::Instance() {
    return engine::World::Current().Instance<GameManager>();
}

void GameManager::OnCreate() {
    if (Instance()) {
        GetWorld().Destroy(GetGameObject());
        // Returning here keeps the live instance registered.
        return;
    }
    Instance() = this;
}

void GameManager::Start() {
    GetWorld().GetTime().SetTargetFrameRate(kTargetFrameRate);
}

}  // namespace sneaky
