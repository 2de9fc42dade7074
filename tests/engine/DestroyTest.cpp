/*
 * Checks the two stages of destroying: an object or component is dead to lookups and references at
 * once, but its OnDisable and OnDestroy run at the end of the frame. Probes write each hook they
 * receive into a shared record as "name.hook", and a test compares that record with the full
 * expected sequence, so a missing, extra or misplaced hook fails. Tests usually step once to get
 * past the start-up hooks, drop those with Take, then destroy and step again.
 */
#include <gtest/gtest.h>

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

class EngineDestroy : public ::testing::Test {
protected:
    // Before the world: its teardown hooks still write here while the world is destroyed.
    CallRecord record;
    TestWorld test;
    engine::World& world = test.World();

    Probe& AddProbe(engine::GameObject& object, std::string name) {
        return object.AddComponent<Probe>(record, std::move(name));
    }

    // Returns the record and leaves it empty, so each comparison covers only what happened since
    // the last Take.
    CallRecord Take() { return std::exchange(record, {}); }
};

TEST_F(EngineDestroy, DestroyedObjectIsDeadAtOnceAndTornDownAtTheEndOfTheFrame) {
    // Created first so that its Update runs before the victim's, which lets it destroy the victim
    // in the middle of the frame's updates.
    Probe& killer = AddProbe(world.CreateObject("Killer"), "K");
    engine::GameObject* victim = &world.CreateObject("Victim");
    victim->SetTag("Victim");
    engine::GameObject& child = world.CreateObject("Child", &victim->GetTransform());
    const engine::Ref<Probe> victimProbe = AddProbe(*victim, "V");
    const engine::Ref<Probe> childProbe = AddProbe(child, "C");
    // Runs on every hook of the killer, so it filters for the Update of the first frame. The raw
    // victim pointer stays usable inside it because the object is only removed at the end of the
    // frame.
    killer.OnHook = [this, victim, victimProbe, childProbe](std::string_view hook) {
        if (hook != "Update" || world.GetTime().FrameCount() != 1) {
            return;
        }
        world.Destroy(*victim);
        // A repeated destroy must change nothing: the expected record has a single OnDisable and
        // OnDestroy for V.
        world.Destroy(*victim);
        EXPECT_FALSE(victimProbe);
        EXPECT_FALSE(childProbe);
        EXPECT_EQ(world.FindWithTag("Victim"), nullptr);
        EXPECT_EQ(world.Find("Child"), nullptr);
        // Only the killer's own probe is left; the victim's and its child's are already hidden.
        EXPECT_EQ(world.FindObjectsOfType<Probe>().size(), 1u);
        record.push_back("destroyed");
    };
    // Drops what was recorded while the scene was built, so the comparison starts with the frame
    // itself.
    Take();
    test.Step();
    // The victim's Update would come after the killer's; it no longer runs in this frame.
    EXPECT_EQ(Take(),
              (CallRecord{"K.Start", "V.Start", "C.Start", "K.Update", "destroyed", "K.LateUpdate",
                          "V.OnDisable", "V.OnDestroy", "C.OnDisable", "C.OnDestroy"}));
    EXPECT_EQ(world.ObjectCount(), 1u);
    EXPECT_FALSE(victimProbe);
}

TEST_F(EngineDestroy, DestroyStepThatDestroysAnotherObjectRemovesItInTheSameFrame) {
    // Still live when the frame begins, so it gets its Update and LateUpdate. It is destroyed only
    // from First's OnDestroy, when teardown is already under way, and must still be gone before
    // the step returns.
    engine::GameObject* second = &world.CreateObject("Second");
    AddProbe(*second, "S");
    engine::GameObject& first = world.CreateObject("First");
    AddProbe(first, "F").OnHook = [this, second](std::string_view hook) {
        if (hook == "OnDestroy") {
            world.Destroy(*second);
        }
    };
    test.Step();
    Take();
    world.Destroy(first);
    test.Step();
    EXPECT_EQ(Take(), (CallRecord{"S.Update", "S.LateUpdate", "F.OnDisable", "F.OnDestroy",
                                  "S.OnDisable", "S.OnDestroy"}));
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(EngineDestroy, DestroyingAComponentOrAChildLeavesTheRestOfTheObject) {
    engine::GameObject& parent = world.CreateObject("Parent");
    Probe& doomed = AddProbe(parent, "D");
    Probe& kept = AddProbe(parent, "K");
    engine::GameObject& child = world.CreateObject("Child", &parent.GetTransform());
    AddProbe(child, "C");
    test.Step();
    Take();
    world.Destroy(doomed);
    world.Destroy(child);
    // Asked before the step: the doomed probe comes first on the object, yet the lookup already
    // passes over it.
    EXPECT_EQ(parent.GetComponent<Probe>(), &kept);
    test.Step();
    EXPECT_EQ(Take(), (CallRecord{"K.Update", "K.LateUpdate", "D.OnDisable", "D.OnDestroy",
                                  "C.OnDisable", "C.OnDestroy"}));
    EXPECT_TRUE(parent.IsLive());
    EXPECT_EQ(parent.Components().size(), 1u);
    EXPECT_TRUE(parent.GetTransform().Children().empty());
}

TEST_F(EngineDestroy, ComponentThatWasNeverCreatedGetsNoDestroyStep) {
    engine::GameObject& hidden = world.CreateObject("Hidden");
    // Deactivated before the probe is added, so the probe never receives its creation hooks and
    // must get no teardown hooks either.
    hidden.SetActive(false);
    AddProbe(hidden, "H");
    world.Destroy(hidden);
    test.Step();
    EXPECT_TRUE(record.empty());
    EXPECT_EQ(world.ObjectCount(), 0u);
}

}  // namespace
