/*
 * Checks when the world resumes coroutine routines and when it drops them. The small routines at
 * the top write frame-stamped lines to a Trace; each test starts some of them on an owner
 * component, steps the world and compares the lines with the frames expected. A routine runs up to
 * its first co_await before StartRoutine returns, then continues in later frames until it
 * finishes, is stopped or loses its owner. RunningCount dropping to zero shows that ended routines
 * are not kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/World.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

namespace {

using sneaky::testing::CallRecord;
using sneaky::testing::Probe;
using sneaky::testing::TestWorld;

/// What the routines did, each line stamped with the frame it happened in.
struct Trace {
    // Must be set before the first Mark, which reads it unchecked, and the world that owns it must
    // outlive the last one.
    const engine::Time* Clock = nullptr;
    std::vector<std::string> Lines;

    void Mark(const std::string& text) {
        Lines.push_back(text + " @" + std::to_string(Clock->FrameCount()));
    }
};

// The trace is taken by reference and used again after the wait, so it has to outlive the
// suspended routine.
engine::Routine WaitThenMark(Trace& trace, float seconds) {
    trace.Mark("start");
    co_await engine::WaitForSeconds(seconds);
    trace.Mark("resumed");
}

engine::Routine MarkEachFrame(Trace& trace, int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await engine::NextFrame();
        trace.Mark("tick");
    }
}

// The handle comes by reference because it is filled in only once StartRoutine returns. The first
// co_await lets that happen before the handle is read.
engine::Routine StopItself(Trace& trace, engine::Component& owner,
                           const engine::RoutineHandle& self) {
    co_await engine::NextFrame();
    owner.StopRoutine(self);
    // Stopping does not cut off the code already running: this line is still logged, and the
    // routine ends at the next co_await.
    trace.Mark("stopping");
    co_await engine::NextFrame();
    trace.Mark("after stop");
}

// As in StopItself, the body runs on to its next co_await after the Destroy call. It does not
// touch the owner again after that call.
engine::Routine DestroyOwnObject(Trace& trace, engine::Component& owner) {
    co_await engine::NextFrame();
    owner.GetWorld().Destroy(owner.GetGameObject());
    trace.Mark("destroyed owner");
    co_await engine::NextFrame();
    trace.Mark("after destroy");
}

engine::Routine Inner(Trace& trace) {
    trace.Mark("inner start");
    co_await engine::NextFrame();
    trace.Mark("inner resumed");
}

engine::Routine Outer(Trace& trace, engine::Component& owner) {
    trace.Mark("outer start");
    co_await engine::NextFrame();
    owner.StartRoutine(Inner(trace));
    trace.Mark("outer started inner");
    co_await engine::NextFrame();
    trace.Mark("outer resumed");
}

class EngineRoutine : public ::testing::Test {
protected:
    // The constructor body runs after the members are initialised, so the world reference is
    // already bound here.
    EngineRoutine() { trace.Clock = &world.GetTime(); }

    // Before the world: its teardown hooks still write to them while the world is destroyed.
    Trace trace;
    CallRecord record;
    TestWorld test;
    // Declared after test and before owner, since each of these initialisers uses the member above
    // it.
    engine::World& world = test.World();
    engine::Component& owner = world.CreateObject("Owner").AddComponent<engine::Component>();
};

TEST(EngineRoutineWait, GameTimeWaitResumesInExactlyTheFrameItRunsOut) {
    struct Case {
        float Seconds;
        float TimeScale;
        int Frames;
    };
    // Frames is Seconds / TimeScale at 60 frames a second: 1 s at scale 0.5 takes 120. A wait of 0
    // s still costs one frame.
    const Case cases[] = {{2.0f, 1.0f, 120}, {0.5f, 1.0f, 30}, {1.0f, 0.5f, 120}, {0.0f, 1.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Seconds) + " s at time scale " + std::to_string(c.TimeScale));
        Trace trace;
        TestWorld test;
        trace.Clock = &test.World().GetTime();
        test.World().GetTime().SetTimeScale(c.TimeScale);
        engine::Component& owner =
            test.World().CreateObject("Owner").AddComponent<engine::Component>();
        test.Step();

        owner.StartRoutine(WaitThenMark(trace, c.Seconds));
        EXPECT_EQ(trace.Lines, (std::vector<std::string>{"start @1"}));
        // Stops one frame short of the deadline to catch an early resume. For the 0 s case this
        // steps no frames at all.
        test.Step(c.Frames - 1);
        EXPECT_EQ(trace.Lines.size(), 1u);
        test.Step();
        EXPECT_EQ(trace.Lines, (std::vector<std::string>{
                                   "start @1", "resumed @" + std::to_string(1 + c.Frames)}));
    }
}

TEST_F(EngineRoutine, GameTimeWaitIsFrozenWhileTheTimeScaleIsZeroButNextFrameIsNot) {
    owner.StartRoutine(WaitThenMark(trace, 2.0f));
    test.Step(60);
    // Half of the 120 frame wait has passed by now. The 600 frozen frames add nothing, so the
    // other 60 run after the scale returns to 1 and the wait ends in frame 60 + 600 + 60 = 720.
    world.GetTime().SetTimeScale(0.0f);
    owner.StartRoutine(MarkEachFrame(trace, 2));
    test.Step(600);
    EXPECT_EQ(trace.Lines, (std::vector<std::string>{"start @0", "tick @61", "tick @62"}));

    world.GetTime().SetTimeScale(1.0f);
    test.Step(59);
    EXPECT_EQ(trace.Lines.size(), 3u);
    test.Step();
    EXPECT_EQ(trace.Lines.back(), "resumed @720");
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(EngineRoutine, NextFrameResumesInEachFollowingFrame) {
    owner.StartRoutine(MarkEachFrame(trace, 3));
    // MarkEachFrame waits before its first mark, so starting it logs nothing.
    EXPECT_TRUE(trace.Lines.empty());
    test.Step(5);
    EXPECT_EQ(trace.Lines, (std::vector<std::string>{"tick @1", "tick @2", "tick @3"}));
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(EngineRoutine, RoutineStartedInUpdateWaitsPastThisFramesRoutinePhase) {
    Probe& starter = world.CreateObject("Starter").AddComponent<Probe>(record, "P");
    starter.OnHook = [this, &starter](std::string_view hook) {
        // Both routines start inside frame 1, yet neither may resume before frame 2, even the one
        // that waits 0 s.
        if (hook == "Update" && world.GetTime().FrameCount() == 1) {
            starter.StartRoutine(MarkEachFrame(trace, 1));
            starter.StartRoutine(WaitThenMark(trace, 0.0f));
        }
    };
    test.Step(3);
    EXPECT_EQ(trace.Lines, (std::vector<std::string>{"start @1", "tick @2", "resumed @2"}));
}

TEST_F(EngineRoutine, StoppedRoutineIsNeverResumed) {
    const engine::RoutineHandle ticking = owner.StartRoutine(MarkEachFrame(trace, 100));
    // Declared before the call so that StopItself can refer to it; the assignment below fills it
    // in before the first step.
    engine::RoutineHandle self;
    self = owner.StartRoutine(StopItself(trace, owner, self));
    test.Step();
    // Stopped from outside between frames, after one tick, so no "tick @2" may follow.
    owner.StopRoutine(ticking);
    test.Step(3);
    EXPECT_EQ(trace.Lines, (std::vector<std::string>{"tick @1", "stopping @1"}));
    EXPECT_EQ(world.Routines().RunningCount(), 0u);

    // Stopping again, or stopping no routine, is harmless.
    owner.StopRoutine(ticking);
    owner.StopRoutine({});
}

TEST(EngineRoutineOwner, DestroyingTheOwnerEndsItsRoutines) {
    enum class Ending { DestroyObject, DestroyComponent, RoutineDestroysItsObject };
    struct Case {
        const char* Name;
        Ending How;
        std::vector<std::string> Lines;
    };
    // The ticking routine is started first, so "tick @1" is logged in all three cases, including
    // the one where the owner is destroyed later in that same frame.
    const Case cases[] = {
        {"destroy the object", Ending::DestroyObject, {"tick @1"}},
        {"destroy the component", Ending::DestroyComponent, {"tick @1"}},
        {"a routine destroys its own object",
         Ending::RoutineDestroysItsObject,
         {"tick @1", "destroyed owner @1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Trace trace;
        TestWorld test;
        engine::World& world = test.World();
        trace.Clock = &world.GetTime();
        engine::Component& owner = world.CreateObject("Owner").AddComponent<engine::Component>();
        owner.StartRoutine(MarkEachFrame(trace, 100));
        if (c.How == Ending::RoutineDestroysItsObject) {
            owner.StartRoutine(DestroyOwnObject(trace, owner));
        }
        test.Step();
        if (c.How == Ending::DestroyObject) {
            world.Destroy(owner.GetGameObject());
        } else if (c.How == Ending::DestroyComponent) {
            world.Destroy(owner);
        }
        // A destroyed owner refuses new routines. The check comes before another step; in the
        // third case the owner was already destroyed inside the step above, so it is not used
        // again.
        if (c.How != Ending::RoutineDestroysItsObject) {
            EXPECT_THROW(owner.StartRoutine(MarkEachFrame(trace, 1)), engine::BrokenSceneError);
        }
        test.Step(3);
        EXPECT_EQ(trace.Lines, c.Lines);
        EXPECT_EQ(world.Routines().RunningCount(), 0u);
    }
}

TEST_F(EngineRoutine, RoutineStartedByARoutineRunsAtOnceAndResumesFromTheNextFrame) {
    owner.StartRoutine(Outer(trace, owner));
    test.Step(3);
    // "inner start" precedes "outer started inner" because StartRoutine runs the new body at once,
    // nested in the caller. Inner then waits for frame 2, where it resumes after Outer, which was
    // started earlier.
    EXPECT_EQ(trace.Lines, (std::vector<std::string>{"outer start @0", "inner start @1",
                                                     "outer started inner @1", "outer resumed @2",
                                                     "inner resumed @2"}));
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

}  // namespace
