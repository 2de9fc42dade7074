/*
 * Checks that the sound choice is read from Settings.json when the game starts and written back by
 * the toggle. The first test runs a new world over its own directory for each possible file
 * content, while the second clicks through a toggle in the fixture's world and compares label,
 * mute state and file text after each step.
 */
#include "game/sound/SoundSettings.h"

#include <memory>

#include "content/scenes/BuildSettings.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/flow/SceneIndex.h"
#include "game/ui/UISoundToggle.h"
#include "tests/game/GameFixture.h"
#include "tests/game/data/SavedFiles.h"

namespace sneaky::testing {
namespace {

class SoundSettingsTest : public GameFixture {
protected:
    std::filesystem::path SettingsFile() const { return dataDirectory.Path() / "Settings.json"; }
};

TEST_F(SoundSettingsTest, TheSavedChoiceHoldsFromTheFirstScene) {
    // Sound is on unless the file holds a readable false. A missing file or key is normal, but a
    // value of the wrong type is treated like broken JSON: the sound stays on and the file is set
    // aside.
    const struct {
        const char* Text;  // nullptr: no file
        bool Muted;
        bool SetAside;
    } cases[] = {
        {nullptr, false, false},
        {R"({"SoundOn":false})", true, false},
        {R"({"SoundOn":true})", false, false},
        {R"({"TutorialDone":true,"SoundOn":false})", true, false},
        {R"({"TutorialDone":true})", false, false},
        {R"({"SoundOn":"off"})", false, true},
        {"not json", false, true},
    };
    for (const auto& c : cases) {
        TempDirectory directory;
        if (c.Text) {
            SetFileText(directory.Path() / "Settings.json", c.Text);
        }
        // Declared before the world that uses it, so it is destroyed after it.
        platform::headless::HeadlessAudioDevice device;
        engine::World run({device});
        // The directory has to be set before the menu loads, since the choice must already hold in
        // the first scene.
        run.SetPersistentDataPath(directory.Path());
        run.SetBuildSettings(content::BuildSettings(std::make_shared<content::ContentData>(data)));
        run.LoadScene(SceneIndex::Menu);
        run.Step(kFrameTime);
        const char* text = c.Text ? c.Text : "no file";
        EXPECT_EQ(device.Muted(), c.Muted) << text;
        EXPECT_EQ(AsideTexts(directory.Path(), "Settings.json").size(), c.SetAside ? 1u : 0u)
            << text;
    }
}

TEST_F(SoundSettingsTest, TheToggleSwitchesTheSoundSavesItAndSaysSo) {
    UseShippedScenes();
    Load(SceneIndex::Menu);
    engine::GameObject& button = world.CreateObject("SoundButton");
    // Kept inactive until the label is assigned, so the toggle first becomes active with a label
    // it can write to.
    button.SetActive(false);
    auto& label = button.AddComponent<engine::Text>();
    auto& toggle = button.AddComponent<UISoundToggle>();
    toggle._label = label;
    button.SetActive(true);
    EXPECT_EQ(label.Value, "Sound: On");
    // Showing the current choice must not create the file; only a toggle does.
    EXPECT_FALSE(std::filesystem::exists(SettingsFile())) << "nothing to remember yet";

    toggle.ToggleSound();
    EXPECT_EQ(label.Value, "Sound: Off");
    EXPECT_TRUE(audio.Muted());
    EXPECT_EQ(FileText(SettingsFile()), R"({"SoundOn":false})");
    // The choice belongs to the settings file alone and must not leak into the player's data.
    EXPECT_EQ(FileText(dataDirectory.Path() / "PlayerData.json").find("SoundOn"),
              std::string::npos);

    toggle.ToggleSound();
    EXPECT_EQ(label.Value, "Sound: On");
    EXPECT_FALSE(audio.Muted());
    EXPECT_EQ(FileText(SettingsFile()), R"({"SoundOn":true})");

    // The other settings of the file are kept.
    SetFileText(SettingsFile(), R"({"SoundOn":true,"TutorialDone":true})");
    toggle.ToggleSound();
    EXPECT_EQ(FileText(SettingsFile()), R"({"SoundOn":false,"TutorialDone":true})");
    // Back to on, so that the next toggle mutes again before the game scene is loaded.
    toggle.ToggleSound();

    // A game keeps the choice.
    toggle.ToggleSound();
    Load(SceneIndex::RankingMode);
    EXPECT_TRUE(audio.Muted());
}

}  // namespace
}  // namespace sneaky::testing
