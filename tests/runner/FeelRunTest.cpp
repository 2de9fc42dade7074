/*
 * Covers two details a player would notice: dropped cake must not give the cat away, and a warning
 * sound must not outlive the game. The first is a scripted run judged by its log. The second steps
 * a world in the process, because it has to stretch the teacher's warning in the content data and
 * ask the audio device whether a voice still plays.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "content/ContentData.h"
#include "content/scenes/BuildSettings.h"
#include "engine/World.h"
#include "game/flow/SceneIndex.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempDirectory.h"

namespace sneaky::testing {
namespace {

bool Logged(const RunResult& result, const std::string& text) {
    return std::any_of(result.ErrorLines.begin(), result.ErrorLines.end(),
                       [&](const std::string& line) { return line.ends_with("] " + text); });
}

TEST(FeelRun, CakeLetGoNeverPilesUpIntoTheTeachersView) {
    const auto dir = FreshTempDir("taps");
    const auto script = dir / "taps.txt";
    std::ostringstream taps;
    for (int tap = 0; tap < 16; ++tap) {
        // Sixteen taps, 0.2 s apart and held for 0.1 s: the first press is at 0.3 and the last
        // release at 3.4, well before the run ends at 9.
        const double at = 0.3 + 0.2 * tap;
        taps << at << " down @Tray\n" << at + 0.1 << " up\n";
    }
    std::ofstream(script) << taps.str();
    const RunResult result = RunGame("--headless --scene 2 --seconds 9 --input " + script.string());
    ASSERT_EQ(result.ExitStatus, 0);
    // If the teacher never turned round, the missing "GAME LOSE" below would prove nothing.
    ASSERT_TRUE(Logged(result, "Play classroomSilence sound")) << "the teacher faces the class";
    EXPECT_FALSE(Logged(result, "GAME LOSE"));
}

TEST(FeelRun, AWarningCutShortByTheEndOfTheGameFallsSilent) {
    platform::headless::HeadlessAudioDevice audio;
    engine::World world({audio});
    TempDirectory data;
    world.SetPersistentDataPath(data.Path());
    auto content = content::ContentData::Load(SNEAKY_CONTENT_DATA_DIR);
    // The teacher warns until the cat has starved.
    content.DogTuning.PrepareToTurnAroundTime = 1000.0f;
    world.SetBuildSettings(
        content::BuildSettings(std::make_shared<content::ContentData>(std::move(content))));
    world.LoadScene(SceneIndex::RankingMode);
    bool ended = false;
    // The listener keeps a reference to the local flag, which therefore has to stay in scope for
    // as long as the world is stepped.
    world.GetLog().AddListener(
        [&](const engine::LogLine& line) { ended = ended || line.Text == "THIRSTY OR HUNGRY"; });
    // At most 7200 frames, or two minutes, so a game that never ends fails at the assertion
    // instead of hanging. The 1000 s warning is still running by then.
    for (int frame = 0; frame < 120 * 60 && !ended; ++frame) {
        world.Step(1.0f / 60.0f);
    }
    ASSERT_TRUE(ended);
    // Five more seconds give the ending time to play out before the voice is checked.
    for (int frame = 0; frame < 5 * 60; ++frame) {
        world.Step(1.0f / 60.0f);
    }
    const auto& requests = audio.Requests();
    // Takes the first request for the clip; its voice is the handle by which the device tells
    // whether that sound still plays.
    const auto warning = std::find_if(requests.begin(), requests.end(), [](const auto& request) {
        return request.Clip == "dogPrepareToTurn";
    });
    ASSERT_NE(warning, requests.end());
    EXPECT_FALSE(audio.IsPlaying(warning->Voice));
}

}  // namespace
}  // namespace sneaky::testing
