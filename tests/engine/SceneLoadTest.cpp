/*
 * Checks that World::LoadScene only files a request, which the next step carries out before it
 * runs any Start or Update. The fixture registers two scenes, each creating one object with a
 * Probe, and the probes write their hook calls to a shared record. Tests request a load, step the
 * world and compare the exact hook order, emptying the record with Take between frames.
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

// The position in the build settings is the index LoadScene takes: 0 creates "Old", 1 creates
// "New".
class EngineSceneLoad : public ::testing::Test {
protected:
    EngineSceneLoad() {
        world.SetBuildSettings({
            [this](engine::World& scene) { AddProbe(scene.CreateObject("Old"), "Old"); },
            [this](engine::World& scene) { AddProbe(scene.CreateObject("New"), "New"); },
        });
    }

    // Before the world: its teardown hooks still write here while the world is destroyed.
    CallRecord record;
    TestWorld test;
    engine::World& world = test.World();

    Probe& AddProbe(engine::GameObject& object, std::string name) {
        return object.AddComponent<Probe>(record, std::move(name));
    }

    // Returns the calls so far and leaves the record empty in place, so the next comparison sees
    // only newer calls.
    CallRecord Take() { return std::exchange(record, {}); }
};

TEST_F(EngineSceneLoad, LoadHappensAtTheStartOfTheNextStep) {
    world.LoadScene(0);
    // -1 means no scene has been loaded yet; the request alone changes neither the index nor the
    // object count.
    EXPECT_EQ(world.ActiveSceneIndex(), -1);
    EXPECT_EQ(world.ObjectCount(), 0u);
    test.Step();
    EXPECT_EQ(Take(), (CallRecord{"Old.OnCreate", "Old.OnEnable", "Old.Start", "Old.Update",
                                  "Old.LateUpdate"}));
    EXPECT_EQ(world.ActiveSceneIndex(), 0);
}

TEST_F(EngineSceneLoad, LoadRequestedDuringAFrameUnloadsTheOldSceneFirstInTheNextFrame) {
    world.LoadScene(0);
    test.Step();
    // Hooked up after the first step, so the request comes from Update in the second frame. The
    // hook sits on Old's probe and goes away with it, so scene 1 does not request itself again.
    world.FindObjectOfType<Probe>()->OnHook = [this](std::string_view hook) {
        if (hook == "Update") {
            world.LoadScene(1);
        }
    };
    // Drops the calls of Old's first frame.
    Take();
    test.Step();
    EXPECT_EQ(Take(), (CallRecord{"Old.Update", "Old.LateUpdate"}));
    EXPECT_EQ(world.ActiveSceneIndex(), 0);

    test.Step();
    EXPECT_EQ(Take(), (CallRecord{"Old.OnDisable", "Old.OnDestroy", "New.OnCreate", "New.OnEnable",
                                  "New.Start", "New.Update", "New.LateUpdate"}));
    EXPECT_EQ(world.ActiveSceneIndex(), 1);
    EXPECT_EQ(world.Find("Old"), nullptr);
    EXPECT_EQ(world.ObjectCount(), 1u);
}

TEST_F(EngineSceneLoad, PersistentObjectsSurviveLoadsWithTheirComponents) {
    engine::GameObject& keeper = world.CreateObject("Keeper");
    const engine::Ref<Probe> keeperProbe = AddProbe(keeper, "K");
    engine::GameObject& keeperChild = world.CreateObject("KeeperChild", &keeper.GetTransform());
    AddProbe(keeperChild, "KC");
    // Marking a child keeps its whole root object.
    world.MarkPersistent(keeperChild);
    // Drops the keepers' creation calls. Their Start is still to come, as no frame has run yet.
    Take();

    world.LoadScene(0);
    test.Step();
    EXPECT_EQ(Take(), (CallRecord{"Old.OnCreate", "Old.OnEnable", "K.Start", "KC.Start",
                                  "Old.Start", "K.Update", "KC.Update", "Old.Update",
                                  "K.LateUpdate", "KC.LateUpdate", "Old.LateUpdate"}));
    world.LoadScene(1);
    test.Step();
    // The keepers get neither teardown calls nor a second Start, just their normal updates.
    EXPECT_EQ(Take(), (CallRecord{"Old.OnDisable", "Old.OnDestroy", "New.OnCreate", "New.OnEnable",
                                  "New.Start", "K.Update", "KC.Update", "New.Update",
                                  "K.LateUpdate", "KC.LateUpdate", "New.LateUpdate"}));
    EXPECT_TRUE(keeperProbe);
    EXPECT_EQ(world.Find("KeeperChild"), &keeperChild);
    // Keeper, KeeperChild and New; Old has been unloaded.
    EXPECT_EQ(world.ObjectCount(), 3u);
}

TEST_F(EngineSceneLoad, BadBuildIndexThrowsAndKeepsTheEarlierRequest) {
    world.LoadScene(1);
    // With two scenes the valid indices are 0 and 1, so -1 and 2 lie just outside either end.
    for (const int bad : {-1, 2, 100}) {
        EXPECT_THROW(world.LoadScene(bad), engine::BrokenSceneError) << bad;
    }
    test.Step();
    EXPECT_EQ(world.ActiveSceneIndex(), 1);

    // Without build settings even index 0 is out of range.
    TestWorld withoutScenes;
    EXPECT_THROW(withoutScenes.World().LoadScene(0), engine::BrokenSceneError);
}

}  // namespace
