/*
 * Steps a world, and a physics scene, over components that override engine hooks at different
 * access levels and inheritance depths, and compares the hooks that ran with an expected list. The
 * frame-step components append hook names to a record owned by the test, so the list shows both
 * which hooks ran and in what order. The trigger probes write to their scene's log, which is read
 * once after the steps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "tests/engine/PhysicsScene.h"
#include "tests/engine/TriggerProbe.h"

namespace engine::testing {
namespace {

using Record = std::vector<std::string>;

// The world calls only the frame steps a component's class overrides; these override them in
// every way a class can, so each must still be called.
class Recorder : public Component {
public:
    // Keeps a reference, not a copy, so the record must stay alive for as long as hooks can run.
    explicit Recorder(Record& record) : _record(record) {}

protected:
    void Note(std::string_view hook) { _record.emplace_back(hook); }

private:
    Record& _record;
};

class PublicSteps : public Recorder {
public:
    using Recorder::Recorder;
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
};

class PrivateSteps : public Recorder {
public:
    using Recorder::Recorder;

private:
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
};

// Declares no hook of its own: detection that looked just at the most derived class would find
// nothing here, and neither step would run.
class InheritedPublicSteps : public PublicSteps {
public:
    using PublicSteps::PublicSteps;
};

class InheritedPrivateSteps : public PrivateSteps {
public:
    using PrivateSteps::PrivateSteps;
};

// Leaves Update alone, so its expected list has no "Update" entry; Start must still run once,
// before the first LateUpdate.
class OnlyLateUpdate : public Recorder {
public:
    using Recorder::Recorder;

protected:
    void Start() override { Note("Start"); }
    void LateUpdate() override { Note("LateUpdate"); }
};

// Overrides a trigger report publicly on top of a probe that overrides it as protected.
class PublicStayProbe : public TriggerProbe {
public:
    using TriggerProbe::TriggerProbe;
    // Forwards to the probe, so the stay is still logged in the probe's format.
    void OnTriggerStay(Collider2D& other) override { TriggerProbe::OnTriggerStay(other); }
};

class InheritedProbe : public TriggerProbe {
public:
    using TriggerProbe::TriggerProbe;
};

TEST(EngineHookDispatch, FrameStepsRunHoweverTheClassOverridesThem) {
    // Two world steps, each running Update before LateUpdate, give four entries.
    const Record everyStep = {"Update", "LateUpdate", "Update", "LateUpdate"};
    const struct {
        const char* Case;
        std::function<void(GameObject&, Record&)> Add;
        Record Expected;
    } cases[] = {
        {"public", [](GameObject& o, Record& r) { o.AddComponent<PublicSteps>(r); }, everyStep},
        {"private", [](GameObject& o, Record& r) { o.AddComponent<PrivateSteps>(r); }, everyStep},
        {"inherited public",
         [](GameObject& o, Record& r) { o.AddComponent<InheritedPublicSteps>(r); }, everyStep},
        {"inherited private",
         [](GameObject& o, Record& r) { o.AddComponent<InheritedPrivateSteps>(r); }, everyStep},
        {"late step only, started all the same",
         [](GameObject& o, Record& r) { o.AddComponent<OnlyLateUpdate>(r); },
         {"Start", "LateUpdate", "LateUpdate"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        platform::headless::HeadlessAudioDevice audio;
        World world({audio});
        // A fresh world and record for each case keep one class's entries out of the next
        // comparison.
        Record record;
        c.Add(world.CreateObject("Probe"), record);
        world.Step(0.01f);
        world.Step(0.01f);
        EXPECT_EQ(record, c.Expected);
    }
}

TEST(EngineHookDispatch, TriggerReportsReachOverridesAtAnyDepth) {
    PhysicsScene scene;
    GameObject& area = scene.AddObject("Area", {0.0f, 0.0f});
    scene.AddBox(area, {1.0f, 1.0f}, true);
    area.AddComponent<InheritedProbe>(scene.Log, "Inherited");
    // The circle's centre lies 0.2 from the area's position, so the two overlap from the start
    // without either having to move.
    GameObject& crumb = scene.AddObject("Crumb", {0.2f, 0.0f});
    scene.AddCircle(crumb, 0.2f);
    crumb.AddComponent<PublicStayProbe>(scene.Log, "Public");

    scene.RunSteps(2);
    // Each probe logs one Begin and then two Stays, naming the other object; the area's probe
    // reports ahead of the crumb's each time.
    EXPECT_EQ(scene.TakeLog(),
              (std::vector<std::string>{"Inherited: Begin Crumb", "Public: Begin Area",
                                        "Inherited: Stay Crumb", "Public: Stay Area",
                                        "Inherited: Stay Crumb", "Public: Stay Area"}));
}

}  // namespace
}  // namespace engine::testing
