/*
 * Checks that a script can press buttons by name, even while game time stands still, and that a
 * click which cannot land ends the run with status 2. The first test builds a small world and
 * drives ScriptedPointer frame by frame in this process; the others start the whole game. Those
 * two tell apart the moments of refusal: a name the game has but the scene lacks fails when its
 * line is played, while an unknown name fails as the script is read.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>

#include "apps/sneaky-snack/WorldSetup.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "platform/headless/ScriptedPointer.h"
#include "tests/support/GameRun.h"
#include "tests/support/TestWorld.h"

namespace sneaky::testing {
namespace {

// Freezes and unfreezes time, as a pause panel does.
struct PauseControls : engine::Component {
    // Stops game time only. The script follows run time, which goes on, so the click that ends the
    // pause still comes due.
    void Pause() { GetWorld().GetTime().SetTimeScale(0.0f); }
    void Continue() {
        GetWorld().GetTime().SetTimeScale(1.0f);
        // Leaves proof that the handler ran; the test expects this as the last log text.
        GetWorld().Log("continued");
    }
};

void BuildPauseScene(engine::World& world) {
    auto& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    auto& controls = world.CreateObject("Controls").AddComponent<PauseControls>();
    auto& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    // Each name must equal the one in the script's click line, since that is how the pointer finds
    // the button. Both buttons act on the same controls object.
    for (const auto& [name, handler] : {std::pair{"PauseButton", &PauseControls::Pause},
                                        std::pair{"ContinueButton", &PauseControls::Continue}}) {
        auto& button = world.CreateObject(name, &canvas.GetTransform());
        button.AddComponent<engine::RectTransform>();
        button.AddComponent<engine::Button>().OnClick(controls, handler);
    }
}

// The runner's loop: script lines due by the coming frame's run time, then the frame.
TEST(RunnerScriptedClicks, AScriptPressesContinueWhileTimeStandsStill) {
    TestWorld test;
    engine::World& world = test.World();
    world.SetBuildSettings({BuildPauseScene});
    world.LoadScene(0);
    platform::headless::ScriptedPointer pointer(platform::headless::PointerScript::Parse(
        "0.5 click PauseButton\n2 click ContinueButton\n", "pause.txt"));
    for (int frame = 0; frame < 180; ++frame) {
        // The pointer acts before the step and is given the time that step will reach, so a click
        // due at 0.5 takes effect in that frame. With the two calls swapped it would land one
        // frame late.
        pointer.Play(world, apps::ComingRunTime(world.GetTime(), TestWorld::kFrameTime));
        test.Step();
    }
    EXPECT_EQ(world.GetTime().TimeScale(), 1.0f);
    // The run lasts 3 seconds and game time is frozen from 0.5 to 2, which leaves 1.5. The
    // tolerance allows for about one frame of rounding at the clicks.
    EXPECT_NEAR(world.GetTime().GameTime(), 3.0 - 1.5, 0.02);
    EXPECT_EQ(test.Log().Texts().back(), "continued");
}

// The menu's button is a name of the game, but no control of the classroom has it.
TEST(RunnerScriptedClicks, AClickOnNoControlStopsTheRunNamingTheLine) {
    const auto script = FreshTempDir("click") / "click.txt";
    std::ofstream(script) << "0 up\n0.2 click StartStoryMode\n";
    const RunResult result = RunGame("--headless --scene 1 --seconds 1 --input " + script.string());
    EXPECT_EQ(result.ExitStatus, 2);
    ASSERT_FALSE(result.ErrorLines.empty());
    EXPECT_EQ(result.ErrorLines.back(),
              "sneaky-snack: " + script.string() +
                  ":2: click: 0 active, interactable buttons or input fields named "
                  "\"StartStoryMode\" (expected one)");
}

// Checked when the script is read, even past the run's end, and quoted short however long.
TEST(RunnerScriptedClicks, AClickOnANameTheGameDoesNotHaveIsRefusedBeforeTheRun) {
    const auto dir = FreshTempDir("unknown-click");
    // A name of 1,048,576 characters; the message may quote only its first 80, followed by "...".
    const std::string longName(1 << 20, 'x');
    for (const auto& [name, quoted] :
         {std::pair{std::string("No Such Button"), std::string("\"No Such Button\"")},
          std::pair{longName, "\"" + longName.substr(0, 80) + "...\""}}) {
        const auto script = dir / "click.txt";
        // The click is due at 100 seconds but the run is one frame long, so the error can come
        // only from reading the script.
        std::ofstream(script) << "0 up\n100 click " << name << "\n";
        const RunResult result =
            RunGame("--headless --scene 1 --frames 1 --input " + script.string());
        EXPECT_EQ(result.ExitStatus, 2);
        // A single line shows that the run was refused before the game logged anything.
        ASSERT_EQ(result.ErrorLines.size(), 1u);
        EXPECT_EQ(result.ErrorLines.back(),
                  "sneaky-snack: " + script.string() +
                      ":2: click: no button or input field of the game is named " + quoted);
    }
}

}  // namespace
}  // namespace sneaky::testing
