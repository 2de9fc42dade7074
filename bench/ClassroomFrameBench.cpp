#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "content/ContentData.h"
#include "content/scenes/BuildSettings.h"
#include "engine/Physics2D.h"
#include "engine/PointerSource.h"
#include "engine/Rigidbody2D.h"
#include "engine/World.h"
#include "game/characters/Cat.h"
#include "game/flow/SceneIndex.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "tests/support/TempDirectory.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

// A mouse pressed once and held still over the desk, clear of the food: the paw follows it
// every frame.
class HeldPointer final : public engine::PointerSource {
public:
    std::vector<engine::PointerEvent> TakeEvents() override { return std::exchange(_events, {}); }
    engine::Vector2 ScreenPosition() const override { return {208.0f, 576.0f}; }

private:
    std::vector<engine::PointerEvent> _events{{engine::PointerEvent::Kind::Down, false, {}}};
};

// The ranking classroom, a second into its game, with a cat that never starves so every frame
// does the work of a running game.
class Classroom {
public:
    explicit Classroom(engine::PointerSource* pointer = nullptr) : _world({_audio, pointer}) {
        _world.SetPersistentDataPath(_data.Path());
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

    long long FixedSteps() { return _world.Physics().StepCount(); }

    b2World& PhysicsWorld() {
        return *_world.FindObjectOfType<engine::Rigidbody2D>()->Body()->GetWorld();
    }

private:
    sneaky::testing::TempDirectory _data;
    platform::headless::HeadlessAudioDevice _audio;
    engine::World _world;
    sneaky::Cat* _cat = nullptr;
};

// Frames until the counters are read, with the time per fixed step beside the time per frame:
// at 60 frames per second a frame holds 0 or 1 of the 50-a-second steps.
void RunFrames(benchmark::State& state, Classroom& classroom) {
    const long long stepsBefore = classroom.FixedSteps();
    for (auto _ : state) {
        classroom.Frame();
    }
    const auto steps = static_cast<double>(classroom.FixedSteps() - stepsBefore);
    state.counters["per_fixed_step"] =
        benchmark::Counter(steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One whole idle frame (nobody touches anything): every phase, including 0 or 1 physics steps.
void BM_ClassroomFrame(benchmark::State& state) {
    Classroom classroom;
    RunFrames(state, classroom);
}
BENCHMARK(BM_ClassroomFrame);

// The same frame while the player holds the paw down and still.
void BM_ClassroomFramePawHeld(benchmark::State& state) {
    HeldPointer pointer;
    Classroom classroom(&pointer);
    RunFrames(state, classroom);
}
BENCHMARK(BM_ClassroomFramePawHeld);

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
