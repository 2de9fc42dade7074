/*
 * Tests how an animator turns named flags into the sprite its object shows. The controller
 * declares the flags with their defaults and lists poses with conditions. Each SetBool picks the
 * pose again, and the sprite goes to the renderer on the same object. The first pose whose
 * conditions all hold wins, so the order of the list is part of its meaning. Broken setups throw
 * BrokenSceneError, and the scene test covers an animator that gets its controller and flags only
 * after it was added.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Check.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "tests/support/TestWorld.h"

namespace {

using sneaky::testing::TestWorld;

// The name is all these tests need to tell one sprite from another.
std::shared_ptr<const engine::Sprite> Art(std::string name) {
    return std::make_shared<const engine::Sprite>(engine::Sprite{std::move(name)});
}

/// Eats while hungry and awake, sleeps whenever not awake, idles otherwise.
std::shared_ptr<engine::AnimatorController> CatController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter("Hungry", false);
    controller->AddParameter("Awake", true);
    // Idle has no conditions and so fits any flags; placed earlier, it would hide the poses after
    // it. Sleep does not ask about Hungry, so a hungry cat that is not awake sleeps.
    controller->AddPose({"eat", Art("cat_eat"), {{"Hungry", true}, {"Awake", true}}});
    controller->AddPose({"sleep", Art("cat_sleep"), {{"Awake", false}}});
    controller->AddPose({"idle", Art("cat_idle"), {}});
    return controller;
}

/// The message of the BrokenSceneError that `action` throws, or "" when it throws none.
std::string BrokenSceneMessage(const std::function<void()>& action) {
    // Only BrokenSceneError is turned into text; another exception passes through and fails the
    // test.
    try {
        action();
    } catch (const engine::BrokenSceneError& error) {
        return error.what();
    }
    return "";
}

class EngineRenderAnimator : public ::testing::Test {
protected:
    TestWorld test;
    // Members are built in the order they are declared: the world before its objects, and the
    // renderer before the animator that draws through it.
    engine::World& world = test.World();
    engine::GameObject& cat = world.CreateObject("Cat");
    engine::SpriteRenderer& renderer = cat.AddComponent<engine::SpriteRenderer>();
    engine::Animator& animator = cat.AddComponent<engine::Animator>(CatController());
};

TEST_F(EngineRenderAnimator, FlagsStartAtTheControllersDefaultsAndShowTheirPose) {
    EXPECT_FALSE(animator.GetBool("Hungry"));
    EXPECT_TRUE(animator.GetBool("Awake"));
    EXPECT_EQ(animator.CurrentPose().Name, "idle");
    // No step has run yet, so the starting pose is shown as soon as the animator is added.
    ASSERT_NE(renderer.Sprite, nullptr);
    EXPECT_EQ(renderer.Sprite->Name, "cat_idle");
}

TEST_F(EngineRenderAnimator, TheFirstPoseWhoseConditionsAllHoldIsShown) {
    struct Case {
        bool Hungry;
        bool Awake;
        const char* Pose;
    };
    // The cases share one animator, so each starts from the flags of the one before and must set
    // both.
    const Case cases[] = {{true, true, "eat"},
                          {true, false, "sleep"},
                          {false, false, "sleep"},
                          {false, true, "idle"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Pose);
        animator.SetBool("Hungry", c.Hungry);
        animator.SetBool("Awake", c.Awake);
        EXPECT_EQ(animator.GetBool("Hungry"), c.Hungry);
        EXPECT_EQ(animator.CurrentPose().Name, c.Pose);
        // Compared as pointers, and without a step in between: the renderer has the pose's own
        // sprite straight after SetBool.
        EXPECT_EQ(renderer.Sprite, animator.CurrentPose().Sprite);
    }
}

TEST_F(EngineRenderAnimator, UnknownFlagOrBadControllerIsABrokenSceneNamingTheObject) {
    // Adding the pose is accepted although the flag was not declared; the mistake comes out when
    // an animator takes the controller.
    auto strayPose = CatController();
    strayPose->AddPose({"fly", Art("cat_fly"), {{"Flying", true}}});
    struct Case {
        std::function<void()> Action;
        std::string Message;
    };
    const Case cases[] = {
        {[&] { animator.SetBool("Flying", true); }, "animator on Cat has no flag Flying"},
        {[&] { static_cast<void>(animator.GetBool("Flying")); },
         "animator on Cat has no flag Flying"},
        {[&] { world.CreateObject("Dog").AddComponent<engine::Animator>(); },
         "animator on Dog has no controller"},
        {[&] {
             world.CreateObject("Fish").AddComponent<engine::Animator>(
                 std::make_shared<engine::AnimatorController>());
         },
         "animator on Fish has a controller without poses"},
        {[&] { world.CreateObject("Bird").AddComponent<engine::Animator>(strayPose); },
         "animator on Bird has pose fly on unknown flag Flying"},
    };
    for (const Case& c : cases) {
        // The whole message must match, and an action that throws nothing gives an empty text,
        // which matches none of the cases.
        EXPECT_EQ(BrokenSceneMessage(c.Action), c.Message);
    }
}

TEST(EngineRenderAnimatorScene, SceneDataSetAfterConstructionIsInPlaceWhenThePoseIsFirstShown) {
    TestWorld test;
    engine::World& world = test.World();
    world.SetBuildSettings({[](engine::World& scene) {
        engine::GameObject& cat = scene.CreateObject("Cat");
        engine::Animator& animator = cat.AddComponent<engine::Animator>();
        // While a scene is being built the controller may come after the component; in a running
        // world, the Dog case above, an animator added without one is refused.
        animator.Controller = CatController();
        // Awake is true by default, so seeing the cat asleep later proves that starting up did not
        // put the defaults back.
        animator.SetBool("Awake", false);
        // Added after the animator on purpose: the renderer must be found when the pose is first
        // shown, not when the animator is made.
        cat.AddComponent<engine::SpriteRenderer>();
    }});
    world.LoadScene(0);
    test.Step();

    const engine::GameObject* cat = world.Find("Cat");
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->GetComponent<engine::SpriteRenderer>()->Sprite->Name, "cat_sleep");
    EXPECT_FALSE(cat->GetComponent<engine::Animator>()->GetBool("Awake"));
}

TEST(EngineRenderAnimatorController, PosesFallBackToTheLastAndDeclaringAFlagTwiceIsRefused) {
    engine::AnimatorController controller;
    controller.AddParameter("Hungry", false);
    controller.AddPose({"eat", nullptr, {{"Hungry", true}}});
    controller.AddPose({"beg", nullptr, {{"Hungry", true}}});
    EXPECT_TRUE(controller.HasParameter("Hungry"));
    EXPECT_FALSE(controller.HasParameter("Awake"));
    // Eat and beg have the same condition, and the earlier one is taken.
    EXPECT_EQ(controller.PoseFor({{"Hungry", true}}).Name, "eat");
    // With no flags given neither condition holds, so the last pose is the fallback, even though
    // it has a condition of its own.
    EXPECT_EQ(controller.PoseFor({}).Name, "beg");
    EXPECT_THROW(controller.AddParameter("Hungry", true), engine::BrokenSceneError);
    // Without poses there is no last one to fall back to.
    EXPECT_THROW(engine::AnimatorController().PoseFor({}), engine::BrokenSceneError);
}

}  // namespace
