/*
 * Checks the classroom scenes from start to end, mostly by running the game and comparing the
 * frame numbers in its log. Parse splits the stamped lines and FrameOf looks up a message, so that
 * delays can be measured in frames at 60 a second. One test builds a world in the process instead
 * and steps it by hand, because it needs the cup's position, which it reads from the object
 * itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "content/ContentData.h"
#include "content/scenes/BuildSettings.h"
#include "engine/World.h"
#include "game/flow/SceneIndex.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/headless/ScriptedPointer.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempDirectory.h"

namespace sneaky::testing {
namespace {

struct StampedLine {
    long long Frame = 0;
    std::string Text;
};

std::vector<StampedLine> Parse(const std::vector<std::string>& lines) {
    // "[f90 t1.500] Play eating sound" becomes frame 90 and the text "Play eating sound". The time
    // is matched but not captured.
    const std::regex stamp(R"(^\[f([0-9]+) t[0-9.]+\] (.*)$)");
    std::vector<StampedLine> parsed;
    for (const std::string& line : lines) {
        std::smatch match;
        // Lines without a stamp are dropped silently, so they cannot take part in any check on the
        // parsed lines.
        if (std::regex_match(line, match, stamp)) {
            parsed.push_back({std::stoll(match[1]), match[2]});
        }
    }
    return parsed;
}

// Returns the first line whose text is exactly equal, so "Play drinking sound" is not found in
// "Stop Play drinking sound". Empty when there is none; callers must test that before
// dereferencing.
std::optional<long long> FrameOf(const std::vector<StampedLine>& lines, const std::string& text) {
    const auto found = std::find_if(lines.begin(), lines.end(),
                                    [&](const StampedLine& line) { return line.Text == text; });
    return found == lines.end() ? std::nullopt : std::optional<long long>(found->Frame);
}

TEST(ClassroomRun, ALonelyRankingGameEndsHungryAndTheEndingSoundFollowsTwoSecondsLater) {
    const RunResult result = RunGame("--headless --scene 2 --seconds 25");
    ASSERT_EQ(result.ExitStatus, 0);
    const auto lines = Parse(result.ErrorLines);
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const StampedLine& line) { return line.Text == "THIRSTY OR HUNGRY"; }),
        1);
    const auto hungry = FrameOf(lines, "THIRSTY OR HUNGRY");
    const auto ending = FrameOf(lines, "Play endByHungryOrThirsty sound");
    ASSERT_TRUE(hungry && ending);
    // Two seconds at 60 frames a second are 120 frames, with one frame of tolerance for rounding.
    EXPECT_NEAR(static_cast<double>(*ending - *hungry), 120.0, 1.0);

    // The classroom follows the teacher: chatter while it writes, silence while it faces us.
    std::vector<std::string> phases;
    for (const StampedLine& line : lines) {
        // Lines from the frame of the game's end onwards are left out, so only the teacher's cycle
        // is compared.
        if (line.Frame < *hungry && (line.Text == "Play classroomNoisy sound" ||
                                     line.Text == "Play classroomSilence sound" ||
                                     line.Text == "Play dogPrepareToTurn sound")) {
            phases.push_back(line.Text);
        }
    }
    // Two full rounds of chatter, warning and silence, then the chatter of a third that the hungry
    // cat cuts off.
    const std::vector<std::string> expected = {
        "Play classroomNoisy sound", "Play dogPrepareToTurn sound", "Play classroomSilence sound",
        "Play classroomNoisy sound", "Play dogPrepareToTurn sound", "Play classroomSilence sound",
        "Play classroomNoisy sound"};
    EXPECT_EQ(phases, expected);
}

TEST(ClassroomRun, AScriptedPressCarriesTheCupAndTheReleaseLetsItFall) {
    // The pointer and the audio device are declared before the world that is given them, so they
    // are destroyed after it.
    platform::headless::ScriptedPointer pointer(
        platform::headless::PointerScript::Parse("0.5 down @Cup\n"
                                                 "0.6 move 0 1.5\n"
                                                 "1.0 up\n",
                                                 "carry.txt"));
    platform::headless::HeadlessAudioDevice audio;
    engine::World world({audio, &pointer});
    TempDirectory data;
    world.SetPersistentDataPath(data.Path());
    world.SetBuildSettings(content::BuildSettings(std::make_shared<content::ContentData>(
        content::ContentData::Load(SNEAKY_CONTENT_DATA_DIR))));
    world.LoadScene(SceneIndex::RankingMode);
    const auto runUntil = [&](double seconds) {
        constexpr float kFrameTime = 1.0f / 60.0f;
        // Steps only while the next frame still ends within the limit. The 1e-9 keeps a rounding
        // error in the summed time from dropping the last frame.
        while (world.GetTime().GameTime() + kFrameTime <= seconds + 1e-9) {
            // Plays the script up to the end of the coming frame before stepping, so an action
            // takes effect in the step that reaches its time.
            pointer.Play(world, world.GetTime().GameTime() + kFrameTime);
            world.Step(kFrameTime);
        }
    };
    // Before the press at 0.5, so this is the height of the untouched cup.
    runUntil(0.4);
    const float restingY = world.Find("Cup")->GetTransform().Position().y;
    // Between the move at 0.6 and the release at 1.0, when the cup should have reached the
    // pointer.
    runUntil(0.9);
    const engine::Vector3 carried = world.Find("Cup")->GetTransform().Position();
    EXPECT_NEAR(carried.x, 0.0f, 0.05f);
    EXPECT_NEAR(carried.y, 1.5f, 0.05f);
    // Just after the release, giving a height to measure the fall from.
    runUntil(1.05);
    const float releasedY = world.Find("Cup")->GetTransform().Position().y;
    runUntil(3.0);
    const float landedY = world.Find("Cup")->GetTransform().Position().y;
    EXPECT_LT(landedY, releasedY - 1.0f);
    // Landing at the resting height shows that the cup came back to its place and did not fall
    // through or stop on something else.
    EXPECT_NEAR(landedY, restingY, 0.05f);
}

TEST(ClassroomRun, AStoryGameOnANewDataDirectoryCreatesTheDefaultPlayerFile) {
    const auto dataDir = FreshTempDir("story-data");
    // The directory is new and holds no player file, so whatever is read below was written by this
    // run.
    const RunResult result =
        RunGame("--headless --scene 1 --seconds 25 --data-dir " + dataDir.string());
    ASSERT_EQ(result.ExitStatus, 0);
    std::ifstream file(dataDir / "PlayerData.json", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    // Created with the defaults, then the game's end paid its money and saved its best.
    const auto saved = nlohmann::json::parse(text);
    EXPECT_EQ(saved.at("Name"), "");
    EXPECT_GT(saved.at("BestScore").get<float>(), 0.0f);
    EXPECT_GT(saved.at("Money").get<int>(), 0);
    const auto lines = Parse(result.ErrorLines);
    const auto hungry = FrameOf(lines, "THIRSTY OR HUNGRY");
    const auto ending = FrameOf(lines, "Play endByHungryOrThirsty sound");
    ASSERT_TRUE(hungry && ending) << "the meters run out before the class does";
    EXPECT_NEAR(static_cast<double>(*ending - *hungry), 120.0, 1.0);
}

TEST(ClassroomRun, AScriptedPieceFromTheTrayToTheMouthIsOneBite) {
    const auto dir = FreshTempDir("bite");
    const auto script = dir / "bite.txt";
    std::ofstream(script) << "# take a piece of cake to the cat\n"
                             "0.5 down @Tray\n"
                             "0.6 move @CatMouth\n"
                             "0.9 up\n";
    const RunResult result = RunGame("--headless --scene 2 --seconds 2 --input " + script.string());
    ASSERT_EQ(result.ExitStatus, 0);
    const auto lines = Parse(result.ErrorLines);
    const auto bite = FrameOf(lines, "Play eating sound");
    const auto swallowed = FrameOf(lines, "Stop Play eating sound");
    // Both optionals are dereferenced below, which is undefined when one is empty.
    ASSERT_TRUE(bite && swallowed);
    // One bite lasts 0.3 s and ends on the first frame after its timer ran out.
    EXPECT_NEAR(static_cast<double>(*swallowed - *bite), 0.3 * 60, 2.0);
}

TEST(ClassroomRun, AScriptedCupHeldAtTheMouthIsDrunkHoweverQuickTheDrag) {
    // The second drag leaves in the very frame of the press.
    for (const char* moveAt : {"0.6", "0.5"}) {
        SCOPED_TRACE(std::string("move at ") + moveAt);
        const auto dir = FreshTempDir("drink");
        const auto script = dir / "drink.txt";
        std::ofstream(script) << "0.5 down @Cup\n" << moveAt << " move @DrinkPoint\n";
        const RunResult result =
            RunGame("--headless --scene 2 --seconds 2 --input " + script.string());
        ASSERT_EQ(result.ExitStatus, 0);
        const auto lines = Parse(result.ErrorLines);
        EXPECT_TRUE(FrameOf(lines, "Play drinking sound"));
        // The script has no "up", so a stop within the two seconds would mean that the cup was
        // lost from the mouth.
        EXPECT_FALSE(FrameOf(lines, "Stop Play drinking sound"))
            << "held there, the cat keeps drinking";
    }
}

}  // namespace
}  // namespace sneaky::testing
