#include "content/scenes/ClickableNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "game/flow/SceneIndex.h"
#include "tests/game/GameFixture.h"

namespace sneaky::testing {
namespace {

class ClickableNamesTest : public GameFixture {
protected:
    // Hidden panels included: a script may open one and then click in it.
    void Collect(const engine::GameObject& object, std::set<std::string>& names) const {
        if (object.GetComponent<engine::Button>() || object.GetComponent<engine::InputField>()) {
            names.insert(object.Name());
        }
        for (const engine::Transform* child : object.GetTransform().Children()) {
            Collect(child->Owner(), names);
        }
    }
};

// The list the runner checks scripts against names exactly what the scenes can click.
TEST_F(ClickableNamesTest, TheListMatchesTheButtonsAndFieldsOfTheShippedScenes) {
    UseShippedScenes();
    std::set<std::string> names;
    for (const int scene : {SceneIndex::Menu, SceneIndex::StoryMode, SceneIndex::RankingMode}) {
        Load(scene);
        for (const engine::RectTransform* widget :
             world.FindObjectsOfType<engine::RectTransform>()) {
            const engine::Transform* root = &widget->GetGameObject().GetTransform();
            while (root->Parent()) {
                root = root->Parent();
            }
            Collect(root->Owner(), names);
        }
    }
    EXPECT_EQ(names, content::ClickableNames(data));
}

}  // namespace
}  // namespace sneaky::testing
