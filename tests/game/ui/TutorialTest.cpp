/*
 * Checks the first-game lesson: its dragging guide, its line of text, the pointer at the teacher's
 * warning and the setting that keeps it from coming back. The fixture tests run the classroom with
 * a tuned teaching time and look at the lesson's parts through the Tutorial object. The last test
 * plays the same gestures in two separate worlds, with and without the lesson, and compares their
 * logs. Feed supplies the gestures to both kinds of test.
 */
#include "game/ui/Tutorial.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/scenes/BuildSettings.h"
#include "engine/World.h"
#include "game/characters/DogPrepareToTurnAroundState.h"
#include "game/flow/SceneIndex.h"
#include "tests/game/ClassroomFixture.h"
#include "tests/game/data/SavedFiles.h"

namespace sneaky::testing {
namespace {

// Both texts are compared whole with the tutorial's line, so a change of wording there has to be
// made here too.
constexpr const char* kLesson = "Drag the cake to the cat \u2014 hide it when the teacher turns!";
constexpr const char* kWarning = "The teacher is about to turn: put it down!";

// Whether the lesson shows one of its parts now (hidden parts are not found by name).
bool Shown(const engine::World& world, engine::Ref<engine::GameObject> Tutorial::*part) {
    return (world.FindObjectOfType<Tutorial>()->*part)->ActiveInHierarchy();
}

// Drags a piece of cake to the mouth, then holds the cup at the drinking point.
void Feed(engine::World& world, TestPointer& pointer, const std::function<void(int)>& step) {
    const auto at = [&](const char* name) {
        const engine::Vector3 p = world.Find(name)->GetTransform().Position();
        pointer.MoveTo(world, {p.x, p.y});
    };
    at("Tray");
    pointer.Down();
    // The few frames after each press and release let the game take it in before the pointer moves
    // on.
    step(3);
    at("CatMouth");
    step(20);
    pointer.Up();
    step(3);
    at("Cup");
    pointer.Down();
    step(3);
    at("DrinkPoint");
    // The cup is held for a full second at the drinking point, while the cake gets 20 frames at
    // the mouth.
    step(60);
    pointer.Up();
    step(3);
}

class TutorialTest : public ClassroomFixture {
protected:
    std::filesystem::path SettingsFile() const { return dataDirectory.Path() / "Settings.json"; }
    std::string Line() const { return world.FindObjectOfType<Tutorial>()->_line->Value; }
    bool Warning() const {
        const auto& machine = *dog->StateManager;
        // Compares addresses: the machine holds one object for this state, and the warning lasts
        // as long as that object is the current state.
        return machine.CurrentState == machine.PrepareToTurnAroundState.get();
    }
    // The default limit is 1800 frames, thirty seconds of play, after which the assertion fails
    // instead of the loop running on.
    void StepUntil(const std::function<bool()>& done, int limit = 60 * 30) {
        for (int frame = 0; frame < limit && !done(); ++frame) {
            Step();
        }
        // The condition is asked once more here, so it must be free of side effects.
        ASSERT_TRUE(done());
    }
};

TEST_F(TutorialTest, TheFirstGameTeachesUntilTheCatHasEatenAndDrunkAndTheWarningWasSeen) {
    // Feed takes 3 + 20 + 3 + 3 + 60 + 3 = 92 frames, about a second and a half, so four seconds
    // leave room to check the fed state before the teacher's first warning.
    data.DogTuning.TeachingTime = 4.0f;
    // A setting that is already there shows below that the lesson's flag is added beside it and
    // does not replace the file.
    SetFileText(SettingsFile(), R"({"SoundOn":false})");
    StartGame();
    EXPECT_EQ(CountOf("Tutorial shown"), 1);
    EXPECT_TRUE(Shown(world, &Tutorial::_guide));
    EXPECT_TRUE(Shown(world, &Tutorial::_guideCake));
    EXPECT_FALSE(Shown(world, &Tutorial::_guideCup));
    EXPECT_EQ(Line(), kLesson);

    // The cake's drag, until the first bite; then the cup's.
    Feed(world, pointer, [this](int frames) { Step(frames); });
    EXPECT_FALSE(Shown(world, &Tutorial::_guide)) << "the cat has eaten and drunk";
    EXPECT_FALSE(Shown(world, &Tutorial::_lineCard));
    EXPECT_EQ(CountOf("Tutorial done"), 0) << "the warning is still to come";

    StepUntil([this] { return Warning(); });
    EXPECT_TRUE(Shown(world, &Tutorial::_warningPointer));
    EXPECT_TRUE(Shown(world, &Tutorial::_lineCard));
    EXPECT_EQ(Line(), kWarning);
    // The lesson is over only once the warning has passed, so its done line is looked for after
    // this wait.
    StepUntil([this] { return !Warning(); });
    EXPECT_FALSE(Shown(world, &Tutorial::_warningPointer));
    EXPECT_FALSE(Shown(world, &Tutorial::_lineCard));
    EXPECT_EQ(CountOf("Tutorial done"), 1);
    EXPECT_EQ(FileText(SettingsFile()), R"({"SoundOn":false,"TutorialDone":true})");
    EXPECT_EQ(FileText(dataDirectory.Path() / "PlayerData.json").find("Tutorial"),
              std::string::npos);

    // Once learnt, never again: not at the next warning, not in the next game.
    StepUntil([this] { return Warning(); });
    EXPECT_FALSE(Shown(world, &Tutorial::_warningPointer));
    world.LoadScene(0);
    // The load happens in the first of these frames, and the second gives the new scene a frame to
    // run.
    Step(2);
    EXPECT_EQ(CountOf("Tutorial shown"), 1);
    EXPECT_FALSE(Shown(world, &Tutorial::_guide));
}

TEST_F(TutorialTest, TheGuideDragsTheCupOnceTheCatHasEatenAndAGameLostEarlyTeachesAgain) {
    // Far longer than the minute or so this test runs, so that the game is lost before the lesson
    // can be finished.
    data.DogTuning.TeachingTime = 1000.0f;
    StartGame();
    // Puts the cat straight into eating, with no drag, so only the drinking half of the lesson is
    // left.
    cat->StateManager->ChangeState(*cat->StateManager->EatState);
    bool cup = false;
    bool cake = false;
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        // The guide may come and go, so the frames are added up: the cup must show at least once
        // and the cake not once.
        cup = cup || Shown(world, &Tutorial::_guideCup);
        cake = cake || Shown(world, &Tutorial::_guideCake);
    }
    EXPECT_TRUE(cup);
    EXPECT_FALSE(cake);

    // Up to 3600 frames, as nobody feeds the cat and it takes a while for the game to be lost.
    StepUntil([this] { return CountOf("THIRSTY OR HUNGRY") == 1; }, 60 * 60);
    EXPECT_FALSE(Shown(world, &Tutorial::_guide)) << "the lesson stops with the game";
    EXPECT_FALSE(Shown(world, &Tutorial::_lineCard));
    world.LoadScene(0);
    Step(2);
    // The log is kept over both games: one lesson shown in each, and none finished.
    EXPECT_EQ(CountOf("Tutorial shown"), 2);
    EXPECT_EQ(CountOf("Tutorial done"), 0);
}

// The same gestures with and without the lesson: the same game, frame by frame.
TEST(TutorialRules, TheLessonTakesNoPressAndChangesNoRule) {
    // Each run gets its own directory, devices and world, so nothing carries over and the settings
    // file is the only difference between the two.
    const auto play = [](bool learnt) {
        TempDirectory directory;
        if (learnt) {
            SetFileText(directory.Path() / "Settings.json", R"({"TutorialDone":true})");
        }
        platform::headless::HeadlessAudioDevice audio;
        TestPointer pointer;
        engine::World world({audio, &pointer});
        world.SetPersistentDataPath(directory.Path());
        world.SetBuildSettings(content::BuildSettings(std::make_shared<content::ContentData>(
            content::ContentData::Load(SNEAKY_CONTENT_DATA_DIR))));
        std::vector<std::pair<std::int64_t, std::string>> lines;
        // Added before the load so that lines from the scene's first frame are caught. The frame
        // number is kept with each text, so an event that comes one frame later makes the runs
        // differ.
        world.GetLog().AddListener(
            [&](const engine::LogLine& line) { lines.emplace_back(line.Frame, line.Text); });
        world.LoadScene(SceneIndex::RankingMode);
        const auto step = [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                world.Step(1.0f / 60.0f);
            }
        };
        step(10);
        Feed(world, pointer, step);
        // Twelve more seconds, enough for the teacher's warning to pass and the taught run to
        // finish its lesson.
        step(60 * 12);
        return lines;
    };
    auto taught = play(false);
    const auto lesson = std::erase_if(taught, [](const auto& line) {
        return line.second == "Tutorial shown" || line.second == "Tutorial done";
    });
    // One line for shown and one for done. They are taken out of the taught run only, so a learnt
    // run that logged either would fail the comparison below.
    EXPECT_EQ(lesson, 2u);
    EXPECT_EQ(taught, play(true));
    // Two runs in which both drags missed would be equal as well, so the sounds prove that the cat
    // was really fed.
    for (const char* fed : {"Play eating sound", "Play drinking sound"}) {
        EXPECT_TRUE(
            std::ranges::any_of(taught, [&](const auto& line) { return line.second == fed; }))
            << "the first drags work: " << fed;
    }
}

}  // namespace
}  // namespace sneaky::testing
