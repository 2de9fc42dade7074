/*
 * Tests that persistent objects are told apart by an ID made of name and rounded position, and
 * that of two objects with the same ID the earlier one stays. UseScene() sets up one scene that
 * creates the given objects, Load(0) builds it as often as a test needs, and PersistentNames()
 * reads back the IDs still alive.
 */
#include "game/flow/DontDestroyOnLoad.h"

#include "engine/World.h"
#include "tests/game/GameFixture.h"

namespace sneaky::testing {
namespace {

TEST(DontDestroyOnLoadObjectID, NameThenPositionWithTwoDecimals) {
    // Positions that agree to two decimals share an ID: -9.999 becomes -10.00, the same as -10,
    // and 0.004 becomes 0.00.
    const struct {
        const char* Name;
        engine::Vector3 Position;
        const char* Expected;
    } cases[] = {
        {"Managers", {0.0f, 1.5f, -10.0f}, "Managers(0.00, 1.50, -10.00)"},
        {"Managers", {0.0f, 1.5f, -9.999f}, "Managers(0.00, 1.50, -10.00)"},
        {"Ads", {12.345f, -0.5f, 3.0f}, "Ads(12.35, -0.50, 3.00)"},
        {"", {1000.0f, 0.004f, 0.0f}, "(1000.00, 0.00, 0.00)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DontDestroyOnLoad::MakeObjectID(c.Name, c.Position), c.Expected);
    }
}

class DontDestroyOnLoadTest : public GameFixture {
protected:
    // A scene with persistent objects named and placed as given.
    void UseScene(std::vector<std::pair<std::string, engine::Vector3>> objects) {
        // Captures the list by value, because the builder runs at each load, after UseScene() has
        // returned.
        world.SetBuildSettings({[objects](engine::World& w) {
            for (const auto& [name, position] : objects) {
                engine::GameObject& object = w.CreateObject(name);
                object.GetTransform().SetPosition(position);
                object.AddComponent<DontDestroyOnLoad>();
            }
        }});
    }

    std::vector<std::string> PersistentNames() const {
        std::vector<std::string> names;
        for (const auto* keeper : world.FindObjectsOfType<DontDestroyOnLoad>()) {
            names.push_back(keeper->ObjectID);
        }
        return names;
    }
};

TEST_F(DontDestroyOnLoadTest, OfTwoEqualCopiesInOneSceneTheLaterGoes) {
    UseScene({{"Managers", {0, 1.5f, -10}},
              {"Managers", {0, 1.5f, -9.999f}},
              {"Managers", {0, 2, -10}},
              {"Other", {0, 1.5f, -10}}});
    // The second object rounds to the ID of the first and goes; the third differs in y and the
    // fourth in name, so both stay.
    Load(0);
    EXPECT_EQ(PersistentNames(), (std::vector<std::string>{"Managers(0.00, 1.50, -10.00)",
                                                           "Managers(0.00, 2.00, -10.00)",
                                                           "Other(0.00, 1.50, -10.00)"}));
}

TEST_F(DontDestroyOnLoadTest, ACopyInALaterSceneRemovesItselfAndTheFirstSurvives) {
    UseScene({{"Managers", {0, 1.5f, -10}}});
    Load(0);
    // A Ref turns false when its object is destroyed, so it can show after two more loads that the
    // original is the one that survived.
    engine::Ref<DontDestroyOnLoad> first = world.FindObjectOfType<DontDestroyOnLoad>();
    Load(0);
    Load(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(world.FindObjectsOfType<DontDestroyOnLoad>().size(), 1u);
    EXPECT_TRUE(first->GetGameObject().IsPersistent());
}

}  // namespace
}  // namespace sneaky::testing
