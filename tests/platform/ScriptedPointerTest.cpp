/*
 * Plays pointer scripts against a live world and checks what comes out: a screen position, queued
 * press events, and direct clicks and typing on UI controls. Play runs the lines whose time has
 * come, looks up names and the main camera in the world at that moment, and leaves down and up
 * events to be fetched with TakeEvents. Clicks and typing act on the controls at once and queue
 * nothing. The last test hands the pointer to the world itself and follows a press through to an
 * input action.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/InputActionAsset.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/ScrollView.h"
#include "engine/World.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/headless/ScriptedPointer.h"
#include "tests/support/TestWorld.h"

namespace {

using platform::headless::PointerScript;
using platform::headless::PointerScriptError;
using platform::headless::ScriptedPointer;
using Kind = engine::PointerEvent::Kind;

// A camera at the origin with the default size on the default 1280 x 720 screen: 72 pixels a
// unit, world (0, 0) at pixel (640, 360).
void BuildScene(engine::World& world) {
    engine::GameObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    // Screen y runs downwards, so this object is at pixel (640 + 72, 360 - 144) = (712, 216).
    world.CreateObject("Paw").GetTransform().SetPosition({1.0f, 2.0f, 0.0f});
    // Exists but is inactive, for the case where a script names an object that cannot be pointed
    // at.
    world.CreateObject("Hidden").SetActive(false);
}

ScriptedPointer MakePointer(const char* text) {
    // The expected error messages start with this file name.
    return ScriptedPointer(PointerScript::Parse(text, "s.txt"));
}

// Reduces the events to their kinds so that they compare as a plain list, and checks on the way
// that none of them is a touch.
std::vector<Kind> KindsOf(const std::vector<engine::PointerEvent>& events) {
    std::vector<Kind> kinds;
    for (const engine::PointerEvent& event : events) {
        EXPECT_FALSE(event.Touch) << "the script drives a mouse";
        kinds.push_back(event.EventKind);
    }
    return kinds;
}

class HeadlessScriptedPointer : public ::testing::Test {
protected:
    HeadlessScriptedPointer() {
        world.SetBuildSettings({BuildScene});
        world.LoadScene(0);
        // A loaded scene is built by the next step, so without this one the tests would find no
        // camera and no objects.
        test.Step();
    }

    sneaky::testing::TestWorld test;
    // Bound to the world inside test, so it must stay declared after test.
    engine::World& world = test.World();
};

TEST_F(HeadlessScriptedPointer, PlaysDueLinesInOrderThroughTheMainCamera) {
    ScriptedPointer pointer = MakePointer(
        "0.1 down 1 2\n"
        "0.2 move @Paw\n"
        "0.3 up\n"
        "0.3 down -1 -1\n");
    // The first line is due at 0.1, so at 0.05 nothing may happen yet.
    pointer.Play(world, 0.05);
    EXPECT_TRUE(pointer.TakeEvents().empty());

    pointer.Play(world, 0.1);
    EXPECT_EQ(pointer.ScreenPosition(), (engine::Vector2{712.0f, 216.0f}));
    EXPECT_EQ(KindsOf(pointer.TakeEvents()), std::vector<Kind>{Kind::Down});

    // Moved after the script was parsed and before its line plays. The pointer has to land on the
    // new place, (640 - 144, 360 - 36) = (496, 324).
    world.Find("Paw")->GetTransform().SetPosition({-2.0f, 0.5f, 0.0f});
    pointer.Play(world, 0.2);
    EXPECT_EQ(pointer.ScreenPosition(), (engine::Vector2{496.0f, 324.0f}))
        << "@NAME is where the object is when the line plays";
    // A move changes the position only and queues no event.
    EXPECT_TRUE(pointer.TakeEvents().empty());

    // Two lines share this time and must play in the order they were written. The position is that
    // of the later one, (640 - 72, 360 + 72) = (568, 432).
    pointer.Play(world, 0.3);
    EXPECT_EQ(KindsOf(pointer.TakeEvents()), (std::vector<Kind>{Kind::Up, Kind::Down}));
    EXPECT_EQ(pointer.ScreenPosition(), (engine::Vector2{568.0f, 432.0f}));
    pointer.Play(world, 10.0);
    EXPECT_TRUE(pointer.TakeEvents().empty()) << "every line plays once";
}

TEST_F(HeadlessScriptedPointer, PlayErrorsNameTheLine) {
    const struct {
        const char* Text;
        // Changes the world before the case runs, and is empty where no change is needed. The
        // cases share one world and nothing is undone, so the one that switches the camera off has
        // to come last.
        std::function<void(engine::World&)> Prepare;
        const char* Message;
    } cases[] = {
        {"0 up\n1 down @Ghost", nullptr, "s.txt:2: no live active object named \"Ghost\""},
        {"1 move @Hidden", nullptr, "s.txt:1: no live active object named \"Hidden\""},
        {"1 down 0 0",
         [](engine::World& w) {
             w.Find("Main Camera")->GetComponent<engine::Camera>()->SetEnabled(false);
         },
         "s.txt:1: no main camera to place the pointer with"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.Text);
        if (testCase.Prepare) {
            testCase.Prepare(world);
        }
        // A new pointer per case, so that no line of an earlier script is left to play.
        ScriptedPointer pointer = MakePointer(testCase.Text);
        try {
            pointer.Play(world, 1.0);
            ADD_FAILURE() << "played without complaint";
        } catch (const PointerScriptError& error) {
            EXPECT_EQ(std::string(error.what()), testCase.Message);
        }
    }
}

// Notes which button was pressed, in order, so that one comparison covers both the handlers called
// and their sequence.
struct Clicks : engine::Component {
    std::vector<std::string> Seen;
    void Start() { Seen.push_back("start"); }
    void Row() { Seen.push_back("row"); }
};

// Named controls on a canvas: one to start, two of a name, one switched off, one hidden, a row
// scrolled out of its viewport and a name field.
class HeadlessScriptedClicks : public HeadlessScriptedPointer {
protected:
    HeadlessScriptedClicks() {
        auto& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        // The return type is spelled auto& because a plain auto would return a copy of the object
        // and not the one in the world.
        const auto control = [&](const char* name, engine::GameObject& parent) -> auto& {
            auto& object = world.CreateObject(name, &parent.GetTransform());
            object.AddComponent<engine::RectTransform>();
            return object;
        };
        // The members below are initialised before this body runs, so clicks can already be bound
        // here.
        control("Start Game", canvas)
            .AddComponent<engine::Button>()
            .OnClick(clicks, &Clicks::Start);
        control("Twin", canvas).AddComponent<engine::Button>();
        control("Twin", canvas).AddComponent<engine::Button>();
        control("Off", canvas).AddComponent<engine::Button>().Interactable = false;
        control("Hidden Button", canvas).SetActive(false);
        auto& view = control("View", canvas);
        view.AddComponent<engine::ScrollView>();
        auto& row = control("Far Row", view);
        // Far outside the viewport. A click finds its control by name and not by a screen
        // position, so it must reach this row all the same.
        row.GetComponent<engine::RectTransform>()->AnchoredPosition = {0, 900};
        row.AddComponent<engine::Button>().OnClick(clicks, &Clicks::Row);
        field = &control("NameField", canvas).AddComponent<engine::InputField>();
    }

    Clicks& clicks = world.CreateObject("Clicks").AddComponent<Clicks>();
    engine::InputField* field = nullptr;
};

TEST_F(HeadlessScriptedClicks, AClickPressesTheOneNamedControlAndTypeFillsTheFocusedField) {
    ScriptedPointer pointer = MakePointer(
        "0.1 click Start Game\n"
        "0.2 click Far Row\n"
        "0.3 click NameField\n"
        "0.3 type Lê  Vy\n");
    // All four lines are due in this one call. The click on the field gives it the focus, and the
    // typing that follows depends on it.
    pointer.Play(world, 1.0);
    EXPECT_EQ(clicks.Seen, (std::vector<std::string>{"start", "row"}));
    EXPECT_EQ(field->Value(), "Lê  Vy");
    EXPECT_TRUE(pointer.TakeEvents().empty()) << "a click is no press for the input actions";
}

TEST_F(HeadlessScriptedClicks, AClickNeedsExactlyOneActiveInteractableControl) {
    // The count in the message tells the two mistakes apart: 2 for a name that is not unique, 0
    // for a control that is switched off, hidden or missing. Typing has no target of its own, so
    // without a focused field it fails too.
    const struct {
        const char* Text;
        const char* Message;
    } cases[] = {
        {"1 click Twin",
         "s.txt:1: click: 2 active, interactable buttons or input fields named "
         "\"Twin\" (expected one)"},
        {"0 up\n1 click Off",
         "s.txt:2: click: 0 active, interactable buttons or input fields "
         "named \"Off\" (expected one)"},
        {"1 click Hidden Button", "s.txt:1: click: 0 active"},
        {"1 click Ghost", "s.txt:1: click: 0 active"},
        {"1 type Vy", "s.txt:1: type: no input field has the focus"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.Text);
        ScriptedPointer pointer = MakePointer(testCase.Text);
        try {
            pointer.Play(world, 1.0);
            ADD_FAILURE() << "played without complaint";
        } catch (const PointerScriptError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(testCase.Message, 0), 0u) << error.what();
        }
    }
}

TEST(HeadlessScriptedPointerRun, LinesWaitForTheFirstSceneAndReachActionsInTheComingFrame) {
    platform::headless::HeadlessAudioDevice audio;
    ScriptedPointer pointer = MakePointer("0 down @Paw\n0 up\n");
    // Here the world owns the reading of the pointer and takes the events itself during Step, so
    // the test calls only Play.
    engine::World world({audio, &pointer});
    world.SetBuildSettings({BuildScene});
    engine::InputActionAsset asset(R"({"maps": [{"name": "Player",
        "actions": [{"name": "Press", "type": "Button"}],
        "bindings": [{"path": "<Mouse>/leftButton", "action": "Press"}]}]})");
    asset.Enable();
    struct Counter {
        int Performed = 0;
        void OnPerformed(const engine::InputAction::CallbackContext&) { ++Performed; }
    } counter;
    // Passing true asks for an error if the action is missing, so the result can be used without a
    // null check.
    asset.FindAction("Press", true)->Performed.Subscribe(counter, &Counter::OnPerformed);

    world.LoadScene(0);
    // Both lines are due at time 0, but the scene is only requested and not yet built. They have
    // to be kept for a later Play, neither dropped nor reported as an error.
    pointer.Play(world, 1.0 / 60.0);
    EXPECT_TRUE(pointer.TakeEvents().empty()) << "no scene yet to place the pointer in";
    world.Step(1.0f / 60.0f);
    // Play comes before Step so that the queued events are there when this frame reads its input.
    // Down and up arrive in the same frame and still count as one press.
    pointer.Play(world, 2.0 / 60.0);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(counter.Performed, 1);
    EXPECT_EQ(world.Input().PointerScreenPosition(), (engine::Vector2{712.0f, 216.0f}));
}

}  // namespace
