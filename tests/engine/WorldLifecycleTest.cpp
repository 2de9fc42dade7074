/*
 * Pins down the order in which a world calls its components' hooks, from creation through frames
 * to teardown. Probes write each hook as "name.hook" into a shared record; a test drives the world
 * by loading a scene, stepping, or toggling objects, then takes the record and compares it as a
 * whole, so an extra or missing call fails as well as a misplaced one. Taking it also empties it,
 * so each comparison covers just what happened since the previous one. The last tests cover
 * per-world instance slots, the current world and objects made during teardown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/World.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

namespace {

using sneaky::testing::CallRecord;
using sneaky::testing::Probe;
using sneaky::testing::TestWorld;

class EngineLifecycle : public ::testing::Test {
protected:
    // Before the world: its teardown hooks still write here while the world is destroyed.
    CallRecord record;
    TestWorld test;
    // Bound to the TestWorld member above, so it has to be declared after it.
    engine::World& world = test.World();

    // The probe writes into the fixture's record by reference. Taking the record swaps out its
    // contents but keeps the object, so probes stay connected to it.
    Probe& AddProbe(engine::GameObject& object, std::string name, int executionOrder = 0) {
        return object.AddComponent<Probe>(record, std::move(name), executionOrder);
    }

    /// The hooks recorded since the last call.
    CallRecord Take() { return std::exchange(record, {}); }
};

// It waits before it writes, so starting it records nothing until a frame resumes it. The loop has
// no end, and the coroutine holds the record by reference, so the record must outlive the routine.
engine::Routine RecordEveryFrame(CallRecord& record) {
    for (;;) {
        co_await engine::NextFrame();
        record.push_back("routine");
    }
}

TEST_F(EngineLifecycle, SceneBuildCreatesAndEnablesInConstructionOrderAfterTheWholeScene) {
    world.SetBuildSettings({[this](engine::World& scene) {
        engine::GameObject& first = scene.CreateObject("First");
        AddProbe(first, "A").OnHook = [this](std::string_view hook) {
            if (hook == "OnCreate") {
                // Looks for an object built after this one. Finding it, along with all three
                // probes, proves that no OnCreate runs until the builder has finished.
                const bool seesLater = world.FindWithTag("Later") != nullptr;
                record.push_back("A sees " +
                                 std::to_string(world.FindObjectsOfType<Probe>().size()) +
                                 (seesLater ? " probes and Later" : " probes"));
            }
        };
        AddProbe(first, "B");
        engine::GameObject& second = scene.CreateObject("Second");
        second.SetTag("Later");
        AddProbe(second, "C");
        // Marks the end of the builder in the same record, so its place ahead of "A.OnCreate" can
        // be compared.
        record.push_back("built");
    }});
    world.LoadScene(0);
    test.Step();
    // Creation and enabling are paired per component, while Start, Update and LateUpdate each go
    // through all the components before the next phase begins.
    EXPECT_EQ(Take(), (CallRecord{"built", "A.OnCreate", "A sees 3 probes and Later", "A.OnEnable",
                                  "B.OnCreate", "B.OnEnable", "C.OnCreate", "C.OnEnable", "A.Start",
                                  "B.Start", "C.Start", "A.Update", "B.Update", "C.Update",
                                  "A.LateUpdate", "B.LateUpdate", "C.LateUpdate"}));
}

TEST_F(EngineLifecycle, FrameRunsStartsThenUpdatesThenRoutinesThenLateUpdates) {
    Probe& a = AddProbe(world.CreateObject("A"), "A");
    AddProbe(world.CreateObject("B"), "B");
    // The routine belongs to A but resumes after B's Update: routines form a phase of their own
    // and do not run along with their owner.
    a.StartRoutine(RecordEveryFrame(record));
    // Outside a scene build, probes are created and enabled as they are added; this drops those
    // entries.
    Take();
    test.Step();
    EXPECT_EQ(Take(), (CallRecord{"A.Start", "B.Start", "A.Update", "B.Update", "routine",
                                  "A.LateUpdate", "B.LateUpdate"}));
    test.Step();
    EXPECT_EQ(Take(),
              (CallRecord{"A.Update", "B.Update", "routine", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(EngineLifecycle, ComponentAddedDuringPlayIsCreatedAtOnceAndStartsNextFrame) {
    engine::GameObject* host = &world.CreateObject("Host");
    Probe& a = AddProbe(*host, "A");
    EXPECT_EQ(Take(), (CallRecord{"A.OnCreate", "A.OnEnable"}));
    a.OnHook = [this, host](std::string_view hook) {
        // The frame check keeps A from adding another B in the second frame.
        if (hook == "Update" && world.GetTime().FrameCount() == 1) {
            AddProbe(*host, "B");
        }
    };
    test.Step();
    // B gets no LateUpdate in this frame, although that phase had not begun when B was added.
    EXPECT_EQ(Take(),
              (CallRecord{"A.Start", "A.Update", "B.OnCreate", "B.OnEnable", "A.LateUpdate"}));
    test.Step();
    // B's Start comes before A's Update, because all pending starts run ahead of the first update.
    EXPECT_EQ(Take(),
              (CallRecord{"B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

// One that runs earlier lands ahead of the component whose step made it: the phase goes on
// after that component, neither running it twice nor skipping the next one.
TEST_F(EngineLifecycle, ComponentAddedAheadDuringAPhaseLeavesTheRestOfThePhaseAsItWas) {
    engine::GameObject* host = &world.CreateObject("Host");
    Probe& a = AddProbe(*host, "A");
    AddProbe(*host, "C");
    a.OnHook = [this, host](std::string_view hook) {
        // Runs twice in frame one, making "EarlyUpdate" and then "EarlyLateUpdate". Their order of
        // -1 places both ahead of A, which has order 0.
        if (world.GetTime().FrameCount() == 1 && (hook == "Update" || hook == "LateUpdate")) {
            AddProbe(*host, std::string("Early") + std::string(hook), -1);
        }
    };
    Take();
    test.Step();
    EXPECT_EQ(Take(),
              (CallRecord{"A.Start", "C.Start", "A.Update", "EarlyUpdate.OnCreate",
                          "EarlyUpdate.OnEnable", "C.Update", "A.LateUpdate",
                          "EarlyLateUpdate.OnCreate", "EarlyLateUpdate.OnEnable", "C.LateUpdate"}));
    test.Step();
    // Both newcomers share the order -1, so they keep their creation order between themselves and
    // run before A and C in each phase.
    EXPECT_EQ(Take(), (CallRecord{"EarlyUpdate.Start", "EarlyLateUpdate.Start",
                                  "EarlyUpdate.Update", "EarlyLateUpdate.Update", "A.Update",
                                  "C.Update", "EarlyUpdate.LateUpdate",
                                  "EarlyLateUpdate.LateUpdate", "A.LateUpdate", "C.LateUpdate"}));
}

TEST_F(EngineLifecycle, ObjectInactiveAtBuildWaitsForActivation) {
    // Filled in by the builder when the scene is loaded, so these pointers may be used just after
    // that.
    engine::GameObject* hidden = nullptr;
    engine::GameObject* inner = nullptr;
    world.SetBuildSettings({[this, &hidden, &inner](engine::World& scene) {
        hidden = &scene.CreateObject("Hidden");
        hidden->SetActive(false);
        AddProbe(*hidden, "H");
        inner = &scene.CreateObject("Inner", &hidden->GetTransform());
        AddProbe(*inner, "I");
    }});
    world.LoadScene(0);
    // Two frames pass to show that components on a hidden object are not even created, however
    // long they wait.
    test.Step(2);
    EXPECT_TRUE(Take().empty());

    // The child is still hidden by its parent, so toggling it alone changes nothing.
    inner->SetActive(false);
    inner->SetActive(true);
    EXPECT_TRUE(Take().empty());

    hidden->SetActive(true);
    // The first activation makes up for the skipped creation, parent before child.
    EXPECT_EQ(Take(), (CallRecord{"H.OnCreate", "H.OnEnable", "I.OnCreate", "I.OnEnable"}));
    test.Step();
    EXPECT_EQ(Take(), (CallRecord{"H.Start", "I.Start", "H.Update", "I.Update", "H.LateUpdate",
                                  "I.LateUpdate"}));

    hidden->SetActive(false);
    EXPECT_EQ(Take(), (CallRecord{"H.OnDisable", "I.OnDisable"}));
    test.Step();
    EXPECT_TRUE(Take().empty());

    hidden->SetActive(true);
    // Creation and Start happen once in a component's life; a later activation brings just
    // OnEnable and the frame steps.
    EXPECT_EQ(Take(), (CallRecord{"H.OnEnable", "I.OnEnable"}));
    test.Step();
    EXPECT_EQ(Take(), (CallRecord{"H.Update", "I.Update", "H.LateUpdate", "I.LateUpdate"}));
}

TEST_F(EngineLifecycle, SetEnabledRunsEnableStepsAndGatesTheFrameSteps) {
    Probe* probe = nullptr;
    world.SetBuildSettings({[this, &probe](engine::World& scene) {
        probe = &AddProbe(scene.CreateObject("Object"), "P");
        // Disabling the component differs from hiding its object: OnCreate still runs with the
        // scene, and just OnEnable and Start wait.
        probe->SetEnabled(false);
    }});
    world.LoadScene(0);
    test.Step(2);
    // Created with its scene, but a disabled component is neither enabled nor started.
    EXPECT_EQ(Take(), (CallRecord{"P.OnCreate"}));

    probe->SetEnabled(true);
    EXPECT_EQ(Take(), (CallRecord{"P.OnEnable"}));
    test.Step();
    EXPECT_EQ(Take(), (CallRecord{"P.Start", "P.Update", "P.LateUpdate"}));

    probe->SetEnabled(false);
    // The repeated call changes nothing and must not report a second OnDisable.
    probe->SetEnabled(false);
    EXPECT_EQ(Take(), (CallRecord{"P.OnDisable"}));
    test.Step();
    EXPECT_TRUE(Take().empty());

    probe->SetEnabled(true);
    test.Step();
    EXPECT_EQ(Take(), (CallRecord{"P.OnEnable", "P.Update", "P.LateUpdate"}));
}

// An object's state depends on its ancestors, so moving it under or out of a hidden panel has to
// run the hooks that hiding or showing it would.
TEST_F(EngineLifecycle, ReparentingAcrossAnInactiveParentRunsTheSameStepsAsSetActive) {
    engine::GameObject& panel = world.CreateObject("Panel");
    panel.SetActive(false);
    engine::GameObject& item = world.CreateObject("Item");
    AddProbe(item, "P");
    engine::GameObject& waiting = world.CreateObject("Waiting", &panel.GetTransform());
    AddProbe(waiting, "W");
    test.Step();
    EXPECT_EQ(Take(),
              (CallRecord{"P.OnCreate", "P.OnEnable", "P.Start", "P.Update", "P.LateUpdate"}));

    item.GetTransform().SetParent(&panel.GetTransform());
    EXPECT_EQ(Take(), (CallRecord{"P.OnDisable"}));
    test.Step();
    EXPECT_TRUE(Take().empty());
    item.GetTransform().SetParent(nullptr);
    EXPECT_EQ(Take(), (CallRecord{"P.OnEnable"}));

    // Never shown so far, so leaving the hidden panel is its first activation.
    waiting.GetTransform().SetParent(nullptr);
    EXPECT_EQ(Take(), (CallRecord{"W.OnCreate", "W.OnEnable"}));
    test.Step();
    // W is new to the frame loop and gets its Start, while P started earlier and goes straight to
    // Update.
    EXPECT_EQ(Take(),
              (CallRecord{"W.Start", "P.Update", "W.Update", "P.LateUpdate", "W.LateUpdate"}));
}

TEST_F(EngineLifecycle, ExecutionOrderRunsLowerFirstAndTiesInCreationOrder) {
    // Creation order deliberately disagrees with execution order: sorting by number gives B and D
    // at -5, A and C at 0, then E at 3.
    const std::pair<const char*, int> probes[] = {
        {"A", 0}, {"B", -5}, {"C", 0}, {"D", -5}, {"E", 3}};
    for (const auto& [name, order] : probes) {
        AddProbe(world.CreateObject(name), name, order);
    }
    Take();
    test.Step();
    CallRecord expected;
    // The order holds within each phase, so the expected record is the same five names repeated
    // for each hook.
    for (const char* hook : {"Start", "Update", "LateUpdate"}) {
        for (const char* name : {"B", "D", "A", "C", "E"}) {
            expected.push_back(std::string(name) + "." + hook);
        }
    }
    EXPECT_EQ(Take(), expected);
}

// Needs no behaviour: its type alone selects the instance slot.
struct Singleton : engine::Component {};

TEST(EngineWorld, InstanceSlotsBelongToTheirWorld) {
    TestWorld first;
    Singleton& instance = first.World().CreateObject("Singleton").AddComponent<Singleton>();
    first.World().Instance<Singleton>() = instance;
    {
        TestWorld second;
        // The slot for this type is already filled in the first world, so a slot shared between
        // worlds would show up here.
        EXPECT_FALSE(second.World().Instance<Singleton>());
    }
    EXPECT_EQ(first.World().Instance<Singleton>().Get(), &instance);
    first.World().Destroy(instance.GetGameObject());
    // Destroying the object is enough to empty the slot; the test neither clears it nor steps the
    // world.
    EXPECT_FALSE(first.World().Instance<Singleton>());
}

TEST(EngineWorld, CurrentIsTheNewestLiveWorldWhateverTheDestructionOrder) {
    auto older = std::make_unique<TestWorld>();
    auto newer = std::make_unique<TestWorld>();
    EXPECT_EQ(&engine::World::Current(), &newer->World());
    // The newest world goes first here, so the one before it becomes current again.
    newer.reset();
    EXPECT_EQ(&engine::World::Current(), &older->World());

    newer = std::make_unique<TestWorld>();
    // Now the older world goes first, which must leave the newer one current. Once both are gone,
    // asking for the current world throws.
    older.reset();
    EXPECT_EQ(&engine::World::Current(), &newer->World());
    newer.reset();
    EXPECT_THROW(engine::World::Current(), engine::BrokenSceneError);
}

// The counter has to be set before the component is destroyed, since the hook writes through the
// pointer without a check.
struct CountsItsDestruction : engine::Component {
    int* Destroyed = nullptr;
    void OnDestroy() override { ++*Destroyed; }
};

struct MakesAnObjectWhenDestroyed : engine::Component {
    int* Destroyed = nullptr;
    void OnDestroy() override {
        // The maker hands its counter on and does not count itself, so a count of one can come
        // just from the object made here.
        GetWorld().CreateObject("made").AddComponent<CountsItsDestruction>().Destroyed = Destroyed;
    }
};

// The new object makes the list of objects grow (and, with enough of them, move) under the
// teardown; it is torn down with the rest.
TEST(EngineWorld, AnObjectMadeByADestructionStepDuringTeardownIsTornDownToo) {
    // Declared outside the inner block because the hooks write to it while the world is being
    // destroyed at the end of that block.
    int destroyed = 0;
    {
        TestWorld test;
        test.World().CreateObject("maker").AddComponent<MakesAnObjectWhenDestroyed>().Destroyed =
            &destroyed;
        // With the maker these make 64 objects. A list that grows by doubling from one is full at
        // that size, so the object made during teardown would force it to move.
        for (int i = 0; i < 63; ++i) {
            test.World().CreateObject("filler");
        }
    }
    // Exactly one: zero would mean the late object was left behind, two that it was torn down
    // twice.
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
