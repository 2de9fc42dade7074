/*
 * Covers the menu's name panel over a saved player name: how it opens, its focus, the count of
 * characters left, the empty-field warning and the start of a game. OpenMenu saves the name and
 * then loads the menu; the tests press buttons by name and type into the field. What was kept is
 * read back from the saved file, not from the screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "engine/UiSystem.h"
#include "game/data/JsonWork.h"
#include "game/flow/SceneIndex.h"
#include "game/ui/UIMenuManager.h"
#include "tests/game/GameFixture.h"

namespace sneaky::testing {
namespace {

// The shipped menu over a saved player name.
class NamePanelTest : public GameFixture {
protected:
    void OpenMenu(const std::string& name) {
        UseShippedScenes();
        // Saved before the load, so the menu comes up with this name already in place.
        ASSERT_TRUE(JsonWork::WriteJsonPlayerData({name, 0.0f, 0}));
        Load(SceneIndex::Menu);
    }

    void Click(const std::string& name) {
        engine::GameObject* object = world.Find(name);
        ASSERT_NE(object, nullptr) << name;
        object->GetComponent<engine::Button>()->Click();
        // A scene load asked for by the button happens in this frame, so callers can check the
        // active scene straight away.
        Step();
    }

    engine::InputField& Field() const {
        return *world.Find("NameField")->GetComponent<engine::InputField>();
    }
    // Found through the menu: a hidden object cannot be found by its name.
    const engine::GameObject& Warning() const {
        return *world.Find("Canvas")->GetComponent<UIMenuManager>()->_nameWarning;
    }
    std::string Shown(const char* label) const {
        return world.Find(label)->GetComponent<engine::Text>()->Value;
    }
};

TEST_F(NamePanelTest, TheCardOpensThePanelWithTheNameToChangeBeforePlaying) {
    OpenMenu("Mimi");
    Click("ChangeNameButton");
    EXPECT_TRUE(world.Find("InputNamePanel")->ActiveInHierarchy());
    EXPECT_EQ(Field().Value(), "Mimi");
    EXPECT_EQ(world.Ui().FocusedField(), &Field());
    // The limit is 20 characters: "Mimi" takes 4 and leaves 16, and "MimiMau" takes 7 and leaves
    // 13.
    EXPECT_EQ(Shown("NameCharactersLeft"), "16 characters left");

    // Typing adds to the end of the name already there instead of replacing it.
    Field().Type("Mau");
    Step();
    EXPECT_EQ(Shown("NameCharactersLeft"), "13 characters left");
    Click("StartRankingMode");
    EXPECT_EQ(JsonWork::ReadJsonPlayerData().Name, "MimiMau");
    EXPECT_EQ(world.ActiveSceneIndex(), SceneIndex::RankingMode);
}

TEST_F(NamePanelTest, TheFirstNamePanelIsReadyToTypeIn) {
    OpenMenu("");
    Click("OpenInputNamePanel");
    EXPECT_TRUE(world.Find("InputNamePanel")->ActiveInHierarchy());
    EXPECT_EQ(world.Ui().FocusedField(), &Field());
}

TEST_F(NamePanelTest, PlayWithAnEmptyFieldSaysSoUntilSomethingIsTyped) {
    for (const std::string saved : {"", "Mimi"}) {
        OpenMenu(saved);
        // A player without a name reaches the panel through a different button from one who has a
        // name to change.
        Click(saved.empty() ? "OpenInputNamePanel" : "ChangeNameButton");
        Field().SetValue("");
        Click("StartRankingMode");
        EXPECT_EQ(CountOf("name field empty"), 1) << saved;
        EXPECT_TRUE(Warning().ActiveInHierarchy()) << saved;
        EXPECT_EQ(world.ActiveSceneIndex(), SceneIndex::Menu);
        // A refused start must leave the saved name as it was, whether empty or "Mimi".
        EXPECT_EQ(JsonWork::ReadJsonPlayerData().Name, saved);

        Field().Type("a");
        // Checked without a Step: typing itself takes the warning away.
        EXPECT_FALSE(Warning().ActiveInHierarchy()) << saved;
        // Without this the next round would count the first round's line too and find 2 instead of
        // 1.
        log.clear();
    }
}

}  // namespace
}  // namespace sneaky::testing
