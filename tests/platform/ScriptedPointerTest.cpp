#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/InputActionAsset.h"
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
    world.CreateObject("Paw").GetTransform().SetPosition({1.0f, 2.0f, 0.0f});
    world.CreateObject("Hidden").SetActive(false);
}

ScriptedPointer MakePointer(const char* text) {
    return ScriptedPointer(PointerScript::Parse(text, "s.txt"));
}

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
        test.Step();
    }

    sneaky::testing::TestWorld test;
    engine::World& world = test.World();
};

TEST_F(HeadlessScriptedPointer, PlaysDueLinesInOrderThroughTheMainCamera) {
    ScriptedPointer pointer = MakePointer(
        "0.1 down 1 2\n"
        "0.2 move @Paw\n"
        "0.3 up\n"
        "0.3 down -1 -1\n");
    pointer.Play(world, 0.05);
    EXPECT_TRUE(pointer.TakeEvents().empty());

    pointer.Play(world, 0.1);
    EXPECT_EQ(pointer.ScreenPosition(), (engine::Vector2{712.0f, 216.0f}));
    EXPECT_EQ(KindsOf(pointer.TakeEvents()), std::vector<Kind>{Kind::Down});

    world.Find("Paw")->GetTransform().SetPosition({-2.0f, 0.5f, 0.0f});
    pointer.Play(world, 0.2);
    EXPECT_EQ(pointer.ScreenPosition(), (engine::Vector2{496.0f, 324.0f}))
        << "@NAME is where the object is when the line plays";
    EXPECT_TRUE(pointer.TakeEvents().empty());

    pointer.Play(world, 0.3);
    EXPECT_EQ(KindsOf(pointer.TakeEvents()), (std::vector<Kind>{Kind::Up, Kind::Down}));
    EXPECT_EQ(pointer.ScreenPosition(), (engine::Vector2{568.0f, 432.0f}));
    pointer.Play(world, 10.0);
    EXPECT_TRUE(pointer.TakeEvents().empty()) << "every line plays once";
}

TEST_F(HeadlessScriptedPointer, PlayErrorsNameTheLine) {
    const struct {
        const char* Text;
        std::function<void(engine::World&)> Prepare;
        const char* Message;
    } cases[] = {
        {"0 up\n1 down @Ghost", nullptr, "s.txt:2: no live active object named \"Ghost\""},
        {"1 move @Hidden", nullptr, "s.txt:1: no live active object named \"Hidden\""},
        {"1 click StartStoryMode", nullptr,
         "s.txt:1: click StartStoryMode: on-screen buttons are not supported in this build"},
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
        ScriptedPointer pointer = MakePointer(testCase.Text);
        try {
            pointer.Play(world, 1.0);
            ADD_FAILURE() << "played without complaint";
        } catch (const PointerScriptError& error) {
            EXPECT_EQ(std::string(error.what()), testCase.Message);
        }
    }
}

TEST(HeadlessScriptedPointerRun, LinesWaitForTheFirstSceneAndReachActionsInTheComingFrame) {
    platform::headless::HeadlessAudioDevice audio;
    ScriptedPointer pointer = MakePointer("0 down @Paw\n0 up\n");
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
    asset.FindAction("Press", true)->Performed.Subscribe(counter, &Counter::OnPerformed);

    world.LoadScene(0);
    pointer.Play(world, 1.0 / 60.0);
    EXPECT_TRUE(pointer.TakeEvents().empty()) << "no scene yet to place the pointer in";
    world.Step(1.0f / 60.0f);
    pointer.Play(world, 2.0 / 60.0);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(counter.Performed, 1);
    EXPECT_EQ(world.Input().PointerScreenPosition(), (engine::Vector2{712.0f, 216.0f}));
}

}  // namespace
