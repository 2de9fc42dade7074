#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <filesystem>
#include <memory>

#include "content/ContentData.h"
#include "content/scenes/BuildSettings.h"
#include "engine/Rigidbody2D.h"
#include "engine/World.h"
#include "game/characters/Cat.h"
#include "game/flow/SceneIndex.h"
#include "platform/headless/HeadlessAudioDevice.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

// The ranking classroom, a second into its game, with a cat that never starves so every frame
// does the work of a running game.
class Classroom {
public:
    Classroom() : _world({_audio}) {
        _world.SetPersistentDataPath(std::filesystem::temp_directory_path());
        auto data = std::make_shared<content::ContentData>(
            content::ContentData::Load(SNEAKY_CONTENT_DATA_DIR));
        _world.SetBuildSettings(content::BuildSettings(data));
        _world.LoadScene(sneaky::SceneIndex::RankingMode);
        _world.Step(kFrameTime);
        _cat = _world.FindObjectOfType<sneaky::Cat>();
        for (int i = 0; i < 60; ++i) {
            Frame();
        }
    }

    void Frame() {
        _cat->EatValue = _cat->DrinkValue = 5.0f;
        _world.Step(kFrameTime);
    }

    b2World& PhysicsWorld() {
        return *_world.FindObjectOfType<engine::Rigidbody2D>()->Body()->GetWorld();
    }

private:
    platform::headless::HeadlessAudioDevice _audio;
    engine::World _world;
    sneaky::Cat* _cat = nullptr;
};

// One whole frame at 60 frames per second: every phase, including 0 or 1 physics steps.
void BM_ClassroomFrame(benchmark::State& state) {
    Classroom classroom;
    for (auto _ : state) {
        classroom.Frame();
    }
}
BENCHMARK(BM_ClassroomFrame);

// One bare Box2D step of the same world, with the engine's step settings.
void BM_ClassroomBarePhysicsStep(benchmark::State& state) {
    Classroom classroom;
    b2World& physics = classroom.PhysicsWorld();
    for (auto _ : state) {
        physics.Step(0.02f, 8, 3);
    }
}
BENCHMARK(BM_ClassroomBarePhysicsStep);

}  // namespace
