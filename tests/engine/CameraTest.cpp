/*
 * Checks how an orthographic camera converts between screen pixels and world points, and which
 * camera Main picks. Screen y grows downwards and world y upwards, so the conversion flips y while
 * z passes through untouched. The fixture supplies a world and a helper for tagged cameras;
 * conversion tests set the screen size and camera position first, since the visible area depends
 * on both, and the Main tests change tags, activity and lifetime between lookups.
 */
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Check.h"
#include "engine/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

using sneaky::testing::TestWorld;

// x and y allow for rounding in the scaling; z must be exact because no arithmetic should touch
// it.
void ExpectNear(engine::Vector3 actual, engine::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_EQ(actual.z, expected.z) << "z passes through";
}

class EngineCamera : public ::testing::Test {
protected:
    // The tag goes on the object, not on the camera, and is set before the camera is added. The
    // default tag makes the camera a candidate for Main.
    engine::Camera& AddCamera(const char* name, const char* tag = "MainCamera") {
        engine::GameObject& object = world.CreateObject(name);
        object.SetTag(tag);
        return object.AddComponent<engine::Camera>();
    }

    TestWorld test;
    engine::World& world = test.World();
};

TEST_F(EngineCamera, ScreenCornersAndCentreMapOntoTheViewAroundTheCamera) {
    world.SetScreenSize({1000.0f, 500.0f});
    engine::Camera& camera = AddCamera("Main Camera");
    camera.GetTransform().SetPosition({2.0f, -1.0f, -10.0f});
    // Half height 5 and aspect 2: the view spans x -8..12 and y -6..4.
    const struct {
        const char* Where;
        engine::Vector3 Screen;
        engine::Vector3 World;
    } cases[] = {
        {"top left", {0.0f, 0.0f, 0.0f}, {-8.0f, 4.0f, 0.0f}},
        {"top right", {1000.0f, 0.0f, 1.0f}, {12.0f, 4.0f, 1.0f}},
        {"bottom left", {0.0f, 500.0f, -3.0f}, {-8.0f, -6.0f, -3.0f}},
        {"bottom right", {1000.0f, 500.0f, 0.0f}, {12.0f, -6.0f, 0.0f}},
        {"centre", {500.0f, 250.0f, 0.0f}, {2.0f, -1.0f, 0.0f}},
        {"inside", {250.0f, 100.0f, 0.0f}, {-3.0f, 2.0f, 0.0f}},
    };
    // Each pair is checked in both directions. For "inside", x is 250 / 1000 of the 20-unit width
    // from -8, giving -3, and y is 100 / 500 of the 10-unit height down from 4, giving 2.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.Where);
        ExpectNear(camera.ScreenToWorldPoint(testCase.Screen), testCase.World);
        ExpectNear(camera.WorldToScreenPoint(testCase.World), testCase.Screen);
    }
}

TEST_F(EngineCamera, RoundTripFollowsSizeScreenAndPosition) {
    world.SetScreenSize({720.0f, 1280.0f});
    engine::Camera& camera = AddCamera("Main Camera");
    camera.OrthographicSize = 3.5f;
    camera.GetTransform().SetPosition({-4.25f, 7.5f, 0.0f});
    // A round trip alone would also pass if both directions shared the same mistake, so the corner
    // check after the loop pins an absolute value: x = -4.25 - 1.96875 = -6.21875 and y = 11.
    for (const engine::Vector3 screen :
         {engine::Vector3{13.0f, 1200.0f, 2.0f}, engine::Vector3{719.0f, 3.0f, 0.0f}}) {
        ExpectNear(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(screen)), screen);
    }
    // Portrait: half height 3.5, half width 3.5 * 720 / 1280.
    ExpectNear(camera.ScreenToWorldPoint({0.0f, 0.0f, 0.0f}),
               {-4.25f - 3.5f * 0.5625f, 7.5f + 3.5f, 0.0f});
}

// Puts one camera for each reason to be passed over ahead of the expected one, so Main has to skip
// all of them. "Later" also qualifies but was created after "Main", and takes over only once that
// is destroyed.
TEST_F(EngineCamera, MainIsTheFirstLiveEnabledActiveTaggedCamera) {
    EXPECT_EQ(engine::Camera::Main(world), nullptr);
    AddCamera("Untagged", "Untagged");
    EXPECT_EQ(engine::Camera::Main(world), nullptr);

    engine::Camera& destroyed = AddCamera("Destroyed");
    engine::Camera& disabled = AddCamera("Disabled");
    engine::Camera& inactive = AddCamera("Inactive");
    engine::Camera& main = AddCamera("Main");
    engine::Camera& later = AddCamera("Later");
    // Nothing steps the world in this test, so a destroyed camera must stop counting immediately.
    world.Destroy(destroyed.GetGameObject());
    disabled.SetEnabled(false);
    inactive.GetGameObject().SetActive(false);
    EXPECT_EQ(engine::Camera::Main(world), &main);

    world.Destroy(main);
    EXPECT_EQ(engine::Camera::Main(world), &later);
}

TEST_F(EngineCamera, MainFollowsCamerasAsTheyComeAndGo) {
    // Has the tag but no camera yet, so it must not hide the second object's camera from Main.
    engine::GameObject& early = world.CreateObject("Early");
    early.SetTag("MainCamera");
    engine::Camera& second = AddCamera("Second");
    EXPECT_EQ(engine::Camera::Main(world), &second);

    // A camera joining an older object comes first, as the object does.
    engine::Camera& first = early.AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::Main(world), &first);

    world.Destroy(early);
    // The step lets the destroyed object really be removed, so the lookup is also checked after
    // teardown.
    world.Step(0.02f);
    EXPECT_EQ(engine::Camera::Main(world), &second) << "after its object is removed";

    // Changing the tag on a live object takes effect at the next lookup, with no step between.
    second.GetGameObject().SetTag("Untagged");
    EXPECT_EQ(engine::Camera::Main(world), nullptr);
    engine::Camera& replacement = AddCamera("Replacement");
    EXPECT_EQ(engine::Camera::Main(world), &replacement);
}

TEST_F(EngineCamera, ANonPositiveSizeIsABrokenSceneNamingTheObject) {
    engine::Camera& camera = AddCamera("Flat Camera");
    camera.OrthographicSize = 0.0f;
    try {
        camera.ScreenToWorldPoint({});
        // Reached only if the conversion returns normally. An exception of another type is not
        // caught below and fails the test as well.
        ADD_FAILURE() << "converted with a zero size";
    } catch (const engine::BrokenSceneError& error) {
        // The message has to carry the object's name, so whoever reads it can find the camera in
        // the scene.
        EXPECT_NE(std::string(error.what()).find("Flat Camera"), std::string::npos);
    }
}

}  // namespace
