/*
 * Feeds pointer presses and releases through a world's frame step and checks which action
 * notifications come out, and in what order. Tests queue events on a test pointer, step one frame,
 * and compare the calls a recorder gathered from the assets it watches. The later tests change or
 * destroy actions from inside a notification, or end the world before the asset, to check that
 * dispatch copes with its subjects changing under it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/InputActionAsset.h"
#include "engine/World.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "tests/support/TestPointer.h"

namespace {

using Record = std::vector<std::string>;
using Context = engine::InputAction::CallbackContext;
using sneaky::testing::TestPointer;

// Press performs going down, Release coming up, on both controls; Menu/Press has two bindings of
// the same control.
constexpr const char* kDescription = R"json({
    "name": "Test",
    "maps": [
        {"name": "Player",
         "actions": [{"name": "Press", "type": "Button"}, {"name": "Release", "type": "Button"}],
         "bindings": [
            {"path": "<Mouse>/leftButton", "interactions": "Press", "action": "Press"},
            {"path": "<Touchscreen>/Press", "interactions": "Press", "action": "Press"},
            {"path": "<Mouse>/leftButton", "interactions": "Press(behavior=1)",
             "action": "Release"},
            {"path": "<Touchscreen>/Press", "interactions": "Press(behavior=1)",
             "action": "Release"}]},
        {"name": "Menu",
         "actions": [{"name": "Press", "type": "Button"}],
         "bindings": [
            {"path": "<Mouse>/leftButton", "action": "Press"},
            {"path": "<Mouse>/leftButton", "interactions": "Press", "action": "Press"}]}]
})json";

// Writes "<map>/<action> <notification>" for every notification of the actions it watches.
struct Recorder {
    // Calls in order of arrival; the fixture's Frame empties it after each step, while a recorder
    // used on its own has to be cleared by the test.
    Record Calls;
    /// Runs right after each call is written, so a test can act from inside a notification.
    std::function<void(const std::string& call)> OnCall;

    // Subscribes this object itself to three notifications of each action, so the recorder must
    // stay at the same address while the asset can still notify it.
    void Watch(const engine::InputActionAsset& asset) {
        for (const auto& map : asset.Maps()) {
            for (const auto& action : map->Actions()) {
                action->Started.Subscribe(*this, &Recorder::OnStarted);
                action->Performed.Subscribe(*this, &Recorder::OnPerformed);
                action->Canceled.Subscribe(*this, &Recorder::OnCanceled);
            }
        }
    }

    void OnStarted(const Context& context) { Write(context, "started"); }
    void OnPerformed(const Context& context) { Write(context, "performed"); }
    void OnCanceled(const Context& context) { Write(context, "canceled"); }

    void Write(const Context& context, const char* what) {
        // The names are copied into a string up front because OnCall may destroy the asset, and
        // with it the action the context points to. Nothing may read the context after OnCall.
        const std::string call =
            context.Action->Map().Name() + "/" + context.Action->Name() + " " + what;
        Calls.push_back(call);
        if (OnCall) {
            OnCall(call);
        }
    }
};

class EngineInputDispatch : public ::testing::Test {
protected:
    // Runs after all members are initialised, so the asset exists here although it is declared
    // last.
    EngineInputDispatch() { recorder.Watch(*asset); }

    // Passing true makes a mistyped name throw instead of giving a null pointer to dereference.
    engine::InputAction& Action(const char* name) { return *asset->FindAction(name, true); }

    // Steps once and returns just that frame's calls, leaving the list empty so that the next
    // comparison starts from nothing.
    Record Frame() {
        world->Step(1.0f / 60.0f);
        return std::exchange(recorder.Calls, {});
    }

    platform::headless::HeadlessAudioDevice audio;
    TestPointer pointer;
    // Held by pointer, like the asset below, so that a test can destroy either one early and in
    // the order it needs.
    std::unique_ptr<engine::World> world =
        std::make_unique<engine::World>(engine::PlatformServices{audio, &pointer});
    Recorder recorder;
    std::unique_ptr<engine::InputActionAsset> asset =
        std::make_unique<engine::InputActionAsset>(kDescription);
};

TEST_F(EngineInputDispatch, PressOnlyAndReleaseOnlyBehaviours) {
    // Down starts both actions but performs only Press; up cancels Press and performs Release. The
    // order follows the actions in the map, Press before Release, within each event.
    const Record click = {"Player/Press started", "Player/Press performed",
                          "Player/Release started", "Player/Press canceled",
                          "Player/Release performed"};
    const struct {
        const char* Why;
        std::function<void(TestPointer&)> Queue;
        Record Expected;
    } cases[] = {
        {"left click",
         [](TestPointer& p) {
             // Both events are queued before one step, so a whole click must be handled within a
             // single frame, in queue order.
             p.Down();
             p.Up();
         },
         click},
        {"touch",
         [](TestPointer& p) {
             // The argument true makes it a touch, which reaches the actions through their
             // touchscreen bindings.
             p.Down(true);
             p.Up(true);
         },
         click},
        {"up without a down", [](TestPointer& p) { p.Up(); }, {}},
        {"a touch while the mouse is held is ignored",
         [](TestPointer& p) {
             // The second pair comes from touch while the mouse is down; the result must be the
             // same five calls as a plain click.
             p.Down();
             p.Down(true);
             p.Up(true);
             p.Up();
         },
         click},
        {"a touch ending does not end a mouse press",
         [](TestPointer& p) {
             // The mouse never comes up here, so just the three calls of going down are expected,
             // with no cancel and no release.
             p.Down();
             p.Up(true);
         },
         {"Player/Press started", "Player/Press performed", "Player/Release started"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.Why);
        // Disabling everything first drops any press still in progress, so a case does not inherit
        // one from the case before it.
        asset->Disable();
        asset->FindActionMap("Player")->Enable();
        testCase.Queue(pointer);
        EXPECT_EQ(Frame(), testCase.Expected);
    }
}

TEST_F(EngineInputDispatch, PressAndReleaseInSeparateFrames) {
    asset->FindActionMap("Player")->Enable();
    pointer.Down();
    EXPECT_EQ(Frame(),
              (Record{"Player/Press started", "Player/Press performed", "Player/Release started"}));
    // Holding the button over a frame with no new event repeats nothing.
    EXPECT_EQ(Frame(), Record{});
    pointer.Up();
    EXPECT_EQ(Frame(), (Record{"Player/Press canceled", "Player/Release performed"}));
}

TEST_F(EngineInputDispatch, AnEventFiresAnActionOnceWhateverBindingsMatch) {
    // Both bindings of this action match the left button, one with an interaction and one without,
    // yet each notification must come once, not twice.
    Action("Menu/Press").Enable();
    pointer.Down();
    pointer.Up();
    EXPECT_EQ(Frame(),
              (Record{"Menu/Press started", "Menu/Press performed", "Menu/Press canceled"}));
}

TEST_F(EngineInputDispatch, DisabledActionsGetNothing) {
    pointer.Down();
    pointer.Up();
    EXPECT_EQ(Frame(), Record{}) << "actions start disabled";

    Action("Player/Press").Enable();
    pointer.Down();
    pointer.Up();
    EXPECT_EQ(Frame(),
              (Record{"Player/Press started", "Player/Press performed", "Player/Press canceled"}));

    pointer.Down();
    Frame();
    // Turning the action off and on between down and up forgets the press, so the later up finds
    // nothing to cancel.
    Action("Player/Press").Disable();
    Action("Player/Press").Enable();
    pointer.Up();
    EXPECT_EQ(Frame(), Record{}) << "disabling drops the press in progress";
}

TEST_F(EngineInputDispatch, HandlersMayChangeActionsDuringAnEvent) {
    asset->FindActionMap("Player")->Enable();
    // Acts on the very first notification. Press is disabled before its "performed", Release
    // before it has started, and Menu/Press is enabled too late for this event, so a single call
    // is left.
    recorder.OnCall = [this](const std::string& call) {
        if (call == "Player/Press started") {
            Action("Player/Press").Disable();
            Action("Player/Release").Disable();
            Action("Menu/Press").Enable();
        }
    };
    pointer.Down();
    EXPECT_EQ(Frame(), Record{"Player/Press started"})
        << "disabled before their turn, enabled after the event began";
    recorder.OnCall = nullptr;
    // Menu/Press never saw the earlier down, so this up gives it nothing; the new down then starts
    // and performs it.
    pointer.Up();
    pointer.Down();
    EXPECT_EQ(Frame(), (Record{"Menu/Press started", "Menu/Press performed"}));
}

TEST_F(EngineInputDispatch, ADestroyedAssetGetsNothingEvenFromInsideAnEvent) {
    // Declared before its asset, so it is destroyed after it and the asset never outlives its
    // subscriber.
    Recorder laterRecorder;
    engine::InputActionAsset later(kDescription);
    laterRecorder.Watch(later);
    later.FindActionMap("Player")->Enable();
    asset->FindActionMap("Player")->Enable();
    // Destroys the asset while one of its own actions is notifying. The callback lives in the
    // recorder, not in the asset, so it survives the reset.
    recorder.OnCall = [this](const std::string&) { asset.reset(); };

    pointer.Down();
    EXPECT_EQ(Frame(), Record{"Player/Press started"});
    EXPECT_EQ(laterRecorder.Calls,
              (Record{"Player/Press started", "Player/Press performed", "Player/Release started"}))
        << "other assets still get the event";

    laterRecorder.Calls.clear();
    // The second asset still has its press in progress and must end it normally, while the
    // destroyed one stays silent.
    pointer.Up();
    EXPECT_EQ(Frame(), Record{});
    EXPECT_EQ(laterRecorder.Calls, (Record{"Player/Press canceled", "Player/Release performed"}));
}

TEST_F(EngineInputDispatch, AnAssetMayOutliveItsWorld) {
    // Removes the world first: enabling the asset and then destroying it must both work with no
    // world left to dispatch to it.
    world.reset();
    asset->Enable();
    asset.reset();
}

}  // namespace
