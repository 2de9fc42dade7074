/*
 * Drives InputSystem with a scripted pointer in a headless world and checks which press and
 * release notifications come out. The fixture subscribes a PerformedLog to both actions up front,
 * while Callbacks objects write into a shared record once a test registers them. Actions start
 * disabled, so a test enables them first, then moves the pointer and steps the world, and only
 * then reads what was recorded. The remaining tests cover lookup by name and id, disposal, and
 * descriptions that lack a required map or action.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Check.h"
#include "engine/World.h"
#include "game/input/InputSystem.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "tests/support/TestPointer.h"

namespace {

using Record = std::vector<std::string>;
using Context = engine::InputAction::CallbackContext;
using sneaky::InputSystem;
using sneaky::testing::TestPointer;

// Writes "<name>.OnPress <action>" and "<name>.OnRelease <action>" for every callback.
class Callbacks : public InputSystem::IPlayerActions {
public:
    Callbacks(Record& record, std::string name) : _record(record), _name(std::move(name)) {}

    void OnPress(const Context& context) override { Write("OnPress", context); }
    void OnRelease(const Context& context) override { Write("OnRelease", context); }

private:
    void Write(const char* callback, const Context& context) {
        _record.push_back(_name + "." + callback + " " + context.Action->Name());
    }

    // Held by reference so that several instances write into one record in call order; the record
    // must outlive them.
    Record& _record;
    std::string _name;
};

// Writes "<action> performed" for the performed notifications it is subscribed to.
struct PerformedLog {
    Record Calls;
    void OnPerformed(const Context& context) {
        Calls.push_back(context.Action->Name() + " performed");
    }
};

class GameInputSystem : public ::testing::Test {
protected:
    // Runs once all members are built, so both ends of each subscription exist. Subscribing does
    // not enable the actions.
    GameInputSystem() {
        input.Player().Press().Performed.Subscribe(performed, &PerformedLog::OnPerformed);
        input.Player().Release().Performed.Subscribe(performed, &PerformedLog::OnPerformed);
    }

    // The button goes down and up in separate frames of 1/60 s, so the press and the release are
    // each seen by a step of their own.
    void Click(bool touch) {
        pointer.Down(touch);
        world.Step(1.0f / 60.0f);
        pointer.Up(touch);
        world.Step(1.0f / 60.0f);
    }

    // Leaves the record empty, so the next check sees only what was written after this call.
    Record TakeRecord() { return std::exchange(record, {}); }

    // Members are built in this order and destroyed in reverse. The world takes the audio device
    // and the pointer, so both must come before it; input comes last, so it goes away while its
    // subscriber still exists.
    platform::headless::HeadlessAudioDevice audio;
    TestPointer pointer;
    engine::World world{{audio, &pointer}};
    Record record;
    PerformedLog performed;
    InputSystem input;
};

TEST_F(GameInputSystem, OnePressGivesOnePressThenOneReleasePerformance) {
    input.Player().Press().Enable();
    input.Player().Release().Enable();
    for (const bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "left click");
        Click(touch);
        // Emptying the log here lets the touch pass start from nothing; otherwise it would compare
        // four entries against two.
        EXPECT_EQ(std::exchange(performed.Calls, {}),
                  (Record{"Press performed", "Release performed"}));
    }
}

TEST_F(GameInputSystem, DisabledActionsGetNothing) {
    Click(false);
    EXPECT_TRUE(performed.Calls.empty()) << "the actions start disabled";
    EXPECT_FALSE(input.Player().enabled());

    input.Player().Enable();
    EXPECT_TRUE(input.Player().enabled());
    // Switching off one action leaves the other action of the map running, so the click below
    // performs the press but not the release.
    input.Player().Release().Disable();
    Click(true);
    EXPECT_EQ(performed.Calls, Record{"Press performed"});

    performed.Calls.clear();
    input.Player().Disable();
    Click(false);
    EXPECT_TRUE(performed.Calls.empty());
}

TEST_F(GameInputSystem, CallbacksReceiveEveryNotificationOfBothActions) {
    Callbacks a(record, "a");
    input.Player().AddCallbacks(&a);
    // A second registration of the same object must change nothing: if it counted, one click would
    // write ten lines instead of five.
    input.Player().AddCallbacks(&a);
    input.Player().Enable();
    Click(false);
    // Three of the five lines come from the frame with the button down and two from the frame with
    // it up. The callbacks therefore hear more than PerformedLog, which gets two entries for a
    // click.
    EXPECT_EQ(TakeRecord(), (Record{"a.OnPress Press", "a.OnPress Press", "a.OnRelease Release",
                                    "a.OnPress Press", "a.OnRelease Release"}))
        << "added twice, registered once";
}

TEST_F(GameInputSystem, RemoveCallbacksUnregistersOnlyWhatWasAdded) {
    Callbacks a(record, "a");
    Callbacks stranger(record, "stranger");
    input.Player().AddCallbacks(&a);
    // Adding null, removing an object that was never added and removing null must all leave the
    // one real registration as it is.
    input.Player().AddCallbacks(nullptr);
    input.Player().RemoveCallbacks(&stranger);
    input.Player().RemoveCallbacks(nullptr);
    input.Player().Enable();
    pointer.Down();
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(TakeRecord(), (Record{"a.OnPress Press", "a.OnPress Press", "a.OnRelease Release"}));

    // Removed while the button is still held, so the release that follows has nobody to report to.
    input.Player().RemoveCallbacks(&a);
    pointer.Up();
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(TakeRecord().empty());
}

TEST_F(GameInputSystem, SetCallbacksLeavesOnlyTheGivenInstance) {
    Callbacks a(record, "a");
    Callbacks b(record, "b");
    Callbacks x(record, "x");
    input.Player().AddCallbacks(&a);
    input.Player().AddCallbacks(&b);
    // Replaces both earlier registrations at once; a line from a or b below would mean that one of
    // them survived.
    input.Player().SetCallbacks(&x);
    input.Player().Enable();
    pointer.Down();
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(TakeRecord(), (Record{"x.OnPress Press", "x.OnPress Press", "x.OnRelease Release"}));

    // Null registers nobody and still drops x, so the rest of the press goes unrecorded.
    input.Player().SetCallbacks(nullptr);
    pointer.Up();
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(TakeRecord().empty());
}

TEST_F(GameInputSystem, GivesTypedAccessAndForwardsToItsActionSet) {
    // The typed wrapper converts to the action map it wraps. Comparing addresses shows that it is
    // the same object and not a copy.
    engine::InputActionMap& player = input.Player();
    EXPECT_EQ(&player, &input.Player().Get());
    EXPECT_EQ(player.Name(), "Player");
    EXPECT_EQ(player.Id(), "a05a882d-c104-4993-88fd-39991cc2622c");
    EXPECT_EQ(input.FindAction("Press"), &input.Player().Press());
    // The same lookup also accepts an action's id in place of its name.
    EXPECT_EQ(input.FindAction("999dff40-eb49-48f9-91fa-b32e9775d357"), &input.Player().Release());
    EXPECT_EQ(input.FindAction("Jump"), nullptr);
    // An unknown action gives null by default and throws only when the second argument asks for
    // it.
    EXPECT_THROW(input.FindAction("Jump", true), std::invalid_argument);
    EXPECT_TRUE(input.Contains(input.Player().Release()));
    EXPECT_FALSE(InputSystem().Contains(input.Player().Release())) << "each builds its own set";
    EXPECT_EQ(input.bindings().size(), 4u);
    EXPECT_EQ(input.Asset()->Name(), "InputSystem");

    // Enabling and disabling the whole system reaches both actions through their map.
    input.Enable();
    EXPECT_TRUE(input.Player().Press().Enabled() && input.Player().Release().Enabled());
    input.Disable();
    EXPECT_FALSE(input.Player().enabled());
}

TEST_F(GameInputSystem, DisposeEndsNotificationsAndLaterUseIsAnError) {
    input.Player().Enable();
    input.Dispose();
    EXPECT_EQ(input.Asset(), nullptr);
    Click(false);
    EXPECT_TRUE(performed.Calls.empty());
    EXPECT_THROW(input.Player().Press(), engine::BrokenSceneError);
    EXPECT_THROW(input.Enable(), engine::BrokenSceneError);
    // Disposing twice has to be harmless: an exception here would fail the test.
    input.Dispose();
}

// Replaces from left to right and continues after the inserted text, so a replacement that
// contains the searched text is not replaced again: "aXa" with "a" to "aa" gives "aaXaa" and ends.
// The searched text must not be empty, since an empty string matches at every position and the
// loop would not finish.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

TEST_F(GameInputSystem, ADescriptionWithoutTheMapOrAnActionFailsConstruction) {
    const std::string description(InputSystem::kDescription);
    // Each case breaks the shipped description in one way. An action is renamed both where it is
    // defined and where a binding refers to it, so the text stays consistent with itself and the
    // missing name is what construction trips over.
    const struct {
        const char* Why;
        std::string Description;
        const char* Message;
    } cases[] = {
        {"no map Player", ReplaceAll(description, "\"Player\"", "\"Players\""),
         "no action map \"Player\""},
        {"no action Press",
         ReplaceAll(ReplaceAll(description, "\"name\": \"Press\"", "\"name\": \"Push\""),
                    "\"action\": \"Press\"", "\"action\": \"Push\""),
         "no action \"Press\" in map \"Player\""},
        {"no action Release",
         ReplaceAll(ReplaceAll(description, "\"name\": \"Release\"", "\"name\": \"Drop\""),
                    "\"action\": \"Release\"", "\"action\": \"Drop\""),
         "no action \"Release\" in map \"Player\""},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.Why);
        // If the searched text ever disappears from the description, ReplaceAll returns it
        // unchanged and the case would test a valid description. This stops the test instead.
        ASSERT_NE(testCase.Description, description);
        try {
            InputSystem broken(testCase.Description);
            ADD_FAILURE() << "built without complaint";
        } catch (const std::invalid_argument& error) {
            // Searches for the message as a part of the whole text, so wording around it may
            // change freely.
            EXPECT_NE(std::string(error.what()).find(testCase.Message), std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
