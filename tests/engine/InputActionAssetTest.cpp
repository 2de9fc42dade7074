/*
 * Builds input action assets from JSON text and checks their structure, lookups, enabling and
 * error messages. The fixture's tests share one description with two maps, from which the asset
 * makes maps that hold actions, each action knowing its map and its bindings. No input is sent
 * here; enabling is checked as state alone. Malformed descriptions are built separately, each
 * expected to throw with a message that locates the problem.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/InputActionAsset.h"
#include "tests/support/TestWorld.h"

namespace {

using sneaky::testing::TestWorld;

// Both maps have an action called "Press", so a bare name is ambiguous while "Menu/Press" is not.
// The last binding names its action by id, where the others use the name.
constexpr const char* kDescription = R"json({
    "name": "Test",
    "maps": [
        {"name": "Player", "id": "player-id",
         "actions": [
            {"name": "Press", "type": "Button", "id": "press-id", "expectedControlType": "Button"},
            {"name": "Release", "type": "Button", "id": "release-id"}],
         "bindings": [
            {"id": "b1", "path": "<Mouse>/leftButton", "interactions": "Press", "action": "Press"},
            {"id": "b2", "path": "<Touchscreen>/Press", "interactions": "Press",
             "action": "Press"},
            {"id": "b3", "path": "<Mouse>/leftButton", "interactions": "Press(behavior=1)",
             "action": "Release"}]},
        {"name": "Menu", "id": "menu-id",
         "actions": [{"name": "Press", "type": "Button", "id": "menu-press-id"}],
         "bindings": [{"id": "b4", "path": "<Mouse>/leftButton", "action": "menu-press-id"}]}],
    "controlSchemes": []
})json";

class EngineInputAsset : public ::testing::Test {
protected:
    // Declared before the asset, so it is set up first and torn down last.
    TestWorld test;
    engine::InputActionAsset asset{kDescription};
};

TEST_F(EngineInputAsset, BuildsMapsActionsAndBindingsInDescriptionOrder) {
    EXPECT_EQ(asset.Name(), "Test");
    ASSERT_EQ(asset.Maps().size(), 2u);
    const engine::InputActionMap& player = *asset.Maps()[0];
    EXPECT_EQ(player.Name(), "Player");
    EXPECT_EQ(player.Id(), "player-id");
    ASSERT_EQ(player.Actions().size(), 2u);
    const engine::InputAction& press = *player.Actions()[0];
    EXPECT_EQ(press.Name(), "Press");
    EXPECT_EQ(press.Id(), "press-id");
    EXPECT_EQ(press.Type(), "Button");
    EXPECT_EQ(press.ExpectedControlType(), "Button");
    EXPECT_EQ(&press.Map(), &player);
    EXPECT_FALSE(press.Enabled());
    // Of the map's three bindings, b1 and b2 belong to this action; b3 names "Release" and must
    // not be counted.
    ASSERT_EQ(press.Bindings().size(), 2u);
    EXPECT_EQ(press.Bindings()[1].Path, "<Touchscreen>/Press");

    std::string ids;
    // The asset-wide list goes map by map, so the second map's b4 follows the first map's b1 to
    // b3.
    for (const engine::InputBinding& binding : asset.Bindings()) {
        ids += binding.Id + " ";
    }
    EXPECT_EQ(ids, "b1 b2 b3 b4 ");
}

TEST_F(EngineInputAsset, FindsByNameIdOrMapAndActionAndTellsItsOwnActions) {
    engine::InputAction* menuPress = asset.Maps()[1]->Actions()[0].get();
    // A bare name is in both maps here, and the first map in description order wins.
    EXPECT_EQ(asset.FindAction("Press"), asset.Maps()[0]->Actions()[0].get());
    // The map prefix, or the action's own id on the next line, reaches the action that the bare
    // name cannot.
    EXPECT_EQ(asset.FindAction("Menu/Press"), menuPress);
    EXPECT_EQ(asset.FindAction("menu-press-id"), menuPress);
    EXPECT_EQ(asset.FindActionMap("menu-id"), asset.Maps()[1].get());
    EXPECT_EQ(asset.Maps()[1]->FindAction("menu-press-id"), menuPress);
    EXPECT_EQ(menuPress->Bindings().size(), 1u) << "a binding may name its action by id";

    // Built from the same text, so its names and ids are equal; Contains must therefore go by the
    // action object itself, not by what it is called.
    const engine::InputActionAsset other(kDescription);
    EXPECT_TRUE(asset.Contains(*menuPress));
    EXPECT_FALSE(other.Contains(*menuPress));
}

TEST_F(EngineInputAsset, MissingNamesGiveNullOrThrowWhenAsked) {
    EXPECT_EQ(asset.FindActionMap("Nope"), nullptr);
    EXPECT_EQ(asset.FindAction("Nope"), nullptr);
    EXPECT_EQ(asset.FindAction("Nope/Press"), nullptr);
    // "Release" exists, but in the Player map: a qualified name must not fall back to other maps.
    EXPECT_EQ(asset.FindAction("Menu/Release"), nullptr);
    // An empty name is treated as not found and does not match some first or unnamed action.
    EXPECT_EQ(asset.Maps()[0]->FindAction(""), nullptr);
    // The second argument turns a null result into an exception; without it, callers have to check
    // the pointer.
    EXPECT_THROW(asset.FindActionMap("Nope", true), std::invalid_argument);
    EXPECT_THROW(asset.FindAction("Menu/Release", true), std::invalid_argument);
    EXPECT_THROW(asset.Maps()[0]->FindAction("Nope", true), std::invalid_argument);
}

TEST_F(EngineInputAsset, EnableAndDisableReachEveryAction) {
    engine::InputActionMap& player = *asset.Maps()[0];
    player.Enable();
    EXPECT_TRUE(player.Enabled());
    EXPECT_FALSE(asset.Maps()[1]->Enabled());
    // Player has two actions. Turning off Press leaves Release on, and a map counts as enabled
    // while at least one of its actions is.
    player.Actions()[0]->Disable();
    EXPECT_TRUE(player.Enabled()) << "one action still enabled";
    // Works across maps: Menu, untouched until now, comes on, and Player's disabled action is
    // included too.
    asset.Enable();
    EXPECT_TRUE(asset.Maps()[1]->Enabled());
    asset.Disable();
    EXPECT_FALSE(player.Enabled());
    EXPECT_FALSE(asset.Maps()[1]->Enabled());
}

TEST_F(EngineInputAsset, MalformedDescriptionsThrowNamingTheFault) {
    // Each row gives a label for the trace, the JSON, and a piece of the message it must cause.
    // Positions in messages count from 1, so the first unnamed map is "map 1". A number such as
    // 1e340, beyond the range of a double, is reported like a syntax error.
    const struct {
        const char* Why;
        const char* Json;
        const char* Fragment;
    } cases[] = {
        {"not JSON", R"({"maps": [)", "not JSON"},
        {"number out of range", R"({"name": 1e340, "maps": []})", "not JSON"},
        {"not an object", R"([])", "the top level: is not an object"},
        {"no maps", R"({"name": "x"})", "needs a \"maps\" list"},
        {"maps not a list", R"({"maps": {}})", "\"maps\" has the wrong type"},
        {"map without a name", R"({"maps": [{"actions": []}]})", "map 1: needs a \"name\""},
        {"map appearing twice", R"({"maps": [{"name": "A"}, {"name": "A"}]})",
         "map \"A\": appears twice"},
        {"action without a name", R"({"maps": [{"name": "A", "actions": [{"type": "Button"}]}]})",
         "map \"A\" action 1: needs a \"name\""},
        {"action appearing twice",
         R"({"maps": [{"name": "A", "actions": [{"name": "P", "type": "Button"},
                                                {"name": "P", "type": "Button"}]}]})",
         "appears twice in its map"},
        {"value action",
         R"({"maps": [{"name": "A", "actions": [{"name": "P", "type": "Value"}]}]})",
         "only \"Button\" actions are supported"},
        {"action-level interactions",
         R"({"maps": [{"name": "A", "actions": [{"name": "P", "type": "Button",
                                                 "interactions": "Hold"}]}]})",
         "interactions on an action (put them on its bindings) not supported"},
        {"initial state check",
         R"({"maps": [{"name": "A", "actions": [{"name": "P", "type": "Button",
                                                 "initialStateCheck": true}]}]})",
         "map \"A\" action 1 \"P\": an initial state check not supported"},
        {"composite binding",
         R"({"maps": [{"name": "A", "actions": [{"name": "P", "type": "Button"}],
                       "bindings": [{"action": "P", "isComposite": true}]}]})",
         "map \"A\" binding 1: composite bindings not supported"},
        {"field of the wrong type",
         R"({"maps": [{"name": "A", "actions": [{"name": "P", "type": "Button", "id": 7}]}]})",
         "\"id\" has the wrong type"},
        {"binding of an unknown action",
         R"({"maps": [{"name": "A", "actions": [{"name": "P", "type": "Button"}],
                       "bindings": [{"path": "<Mouse>/leftButton", "action": "Q"}]}]})",
         "map \"A\" binding 1: names no action of its map: \"Q\""},
        {"unsupported interaction",
         R"({"maps": [{"name": "A", "actions": [{"name": "P", "type": "Button"}],
                       "bindings": [{"id": "b", "path": "<Mouse>/leftButton",
                                     "interactions": "Hold", "action": "P"}]}]})",
         "unsupported interactions \"Hold\""},
    };
    // Rows are independent, since each builds its own asset, and a failing row does not keep later
    // ones from running.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.Why);
        try {
            engine::InputActionAsset broken(testCase.Json);
            // Reached only when the constructor returns normally, which would otherwise let a
            // wrongly accepted description pass unnoticed.
            ADD_FAILURE() << "built without complaint";
        } catch (const std::invalid_argument& error) {
            // Looks for the fragment anywhere in the message, so the wording around it may change
            // without breaking the test; the full text is printed on a mismatch.
            EXPECT_NE(std::string(error.what()).find(testCase.Fragment), std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
