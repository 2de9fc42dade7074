/*
 * Pins the order of one frame's closing phases: late updates, then drawing, then audio. A probe, a
 * renderer and an audio device each append to one list as their turn comes, and the probe also
 * destroys an object so the renderer can report whether it is still found.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AudioDevice.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/World.h"

namespace {

// Shared at namespace scope by the three recorders; the test clears it first so a repeated run
// starts empty.
std::vector<std::string> record;

class RecordingAudio final : public engine::AudioDevice {
public:
    VoiceId Start(std::shared_ptr<const engine::AudioClip>, float, bool, float) override {
        return 1;
    }
    void Stop(VoiceId) override {}
    bool IsPlaying(VoiceId) const override { return false; }
    float Position(VoiceId) const override { return 0.0f; }
    // The only device call that leaves a mark, as it is the one that shows when audio gets its
    // turn.
    void Advance(float) override { record.push_back("audio"); }
};

class RecordingRenderer final : public engine::Renderer {
public:
    void Render(engine::World& world) override {
        record.push_back(world.Find("Doomed") ? "draw, doomed object found"
                                              : "draw, doomed object gone");
    }
};

class LateProbe : public engine::Component {
protected:
    void LateUpdate() override {
        record.push_back("late");
        // Dereferences the lookup directly, so it needs "Doomed" to be present. That holds for the
        // single step the test makes.
        GetWorld().Destroy(*GetWorld().Find("Doomed"));
    }
};

TEST(EngineDrawPhase, TheFrameIsDrawnAfterTheLateStepsAndBeforeAudio) {
    record.clear();
    // Declared before the world, which is handed them, so both outlive it.
    RecordingAudio audio;
    RecordingRenderer renderer;
    engine::World world({audio, nullptr, &renderer});
    world.CreateObject("Doomed");
    world.CreateObject("Probe").AddComponent<LateProbe>();
    world.Step(0.1f);
    EXPECT_EQ(record, (std::vector<std::string>{"late", "draw, doomed object gone", "audio"}));
}

}  // namespace
