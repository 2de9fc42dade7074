/*
 * Checks what the shipped menu draws behind its buttons, with no panel open and with the shop or
 * the scoreboard open. PicturesUnderTheButtons walks the visible UI items in drawing order, and
 * the test expects the classroom wall first and the cat somewhere after it.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/World.h"
#include "game/flow/SceneIndex.h"
#include "tests/game/GameFixture.h"

namespace sneaky::testing {
namespace {

class MenuArtTest : public GameFixture {
protected:
    // The pictures drawn before the first button, by sprite name.
    std::vector<std::string> PicturesUnderTheButtons() {
        std::vector<std::string> names;
        for (const auto& item : world.Ui().VisibleItems()) {
            if (dynamic_cast<engine::Button*>(item.Widget)) {
                // What comes after the first button is drawn over it, so it no longer counts as
                // background.
                break;
            }
            if (const auto* image = dynamic_cast<engine::Image*>(item.Widget);
                image && image->Sprite) {
                names.push_back(image->Sprite->Name);
            }
        }
        return names;
    }
};

TEST_F(MenuArtTest, TheMenuShowsTheClassroomAndTheCatBehindItsButtonsWhateverPanelIsOpen) {
    UseShippedScenes();
    Load(SceneIndex::Menu);
    const struct {
        const char* Open;  // nullptr: the menu as it opens
        const char* Close;
    } screens[] = {{nullptr, nullptr},
                   {"OpenShopPanel", "CloseShopPanel"},
                   {"OpenScoreboardPanelButton", "CloseScoreboardPanel"}};
    const auto click = [this](const char* name) {
        world.Ui().Click(*world.Find(name)->GetComponent<engine::Button>());
        // Twenty frames let the panel finish opening or closing before the pictures are read.
        Step(20);
    };
    for (const auto& screen : screens) {
        const char* name = screen.Open ? screen.Open : "menu";
        if (screen.Open) {
            click(screen.Open);
        }
        const std::vector<std::string> art = PicturesUnderTheButtons();
        ASSERT_FALSE(art.empty()) << name;
        EXPECT_EQ(art.front(), "classroom_wall") << name;
        EXPECT_NE(std::ranges::find(art, "cat_idle"), art.end()) << name;
        if (screen.Close) {
            // Returns to the plain menu, from which the next case presses its own opening button.
            click(screen.Close);
        }
    }
}

}  // namespace
}  // namespace sneaky::testing
