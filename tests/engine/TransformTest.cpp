/*
 * Checks how transforms combine along a chain of parents and how activity passes down the same
 * chain. Poses are set in local values and read back as world values, with expectations worked out
 * by hand, then the chain is changed by moving, turning, scaling or reparenting and read again. No
 * test steps the world, so each change must show in the very next read. Several tables apply their
 * rows to the same objects, so there the order of the rows matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/World.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using sneaky::testing::TestWorld;

::testing::AssertionResult Near(Vector3 actual, Vector3 expected) {
    // Turning by 90 degrees leaves tiny remainders where the exact answer is 0, so each axis is
    // compared with an absolute tolerance. A NaN fails the comparison and so counts as not near.
    constexpr float kTolerance = 1e-4f;
    if (std::abs(actual.x - expected.x) <= kTolerance &&
        std::abs(actual.y - expected.y) <= kTolerance &&
        std::abs(actual.z - expected.z) <= kTolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

class EngineTransform : public ::testing::Test {
protected:
    TestWorld test;
    // Must stay below the TestWorld member: members are initialised in declaration order, and this
    // reference is taken from it.
    engine::World& world = test.World();

    // The parent is attached before the pose is written, so position, rotation and scale are
    // relative to the parent, not world values.
    engine::Transform& MakeTransform(Vector3 position, float rotation, Vector2 scale,
                                     engine::Transform* parent = nullptr) {
        engine::Transform& transform = world.CreateObject("Object", parent).GetTransform();
        transform.SetLocalPosition(position);
        transform.SetLocalRotation(rotation);
        transform.SetLocalScale(scale);
        return transform;
    }
};

TEST_F(EngineTransform, ChildWorldPositionIsScaledThenRotatedThenMovedByItsParent) {
    struct Case {
        const char* Name;
        Vector3 ParentPosition;
        float ParentRotation;
        Vector2 ParentScale;
        Vector3 Local;
        Vector3 World;
    };
    // The last row, step by step: (1, 1) scaled by (2, 3) is (2, 3), turned by 90 degrees it is
    // (-3, 2), and moved by (10, 5) it is (7, 7). Depth is neither scaled nor turned: 2 + 1 = 3.
    const Case cases[] = {
        {"rotation", {0, 0, 0}, 90, {1, 1}, {1, 0, 0}, {0, 1, 0}},
        {"non-uniform scale", {0, 0, 0}, 0, {2, 3}, {1, 1, 0}, {2, 3, 0}},
        {"all three, z adds up", {10, 5, 1}, 90, {2, 3}, {1, 1, 2}, {7, 7, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        engine::Transform& parent =
            MakeTransform(c.ParentPosition, c.ParentRotation, c.ParentScale);
        // The child's own 30 degrees must not affect its position; they are just added to the
        // parent's rotation.
        engine::Transform& child = MakeTransform(c.Local, 30, {1, 1}, &parent);
        EXPECT_TRUE(Near(child.Position(), c.World));
        EXPECT_FLOAT_EQ(child.Rotation(), c.ParentRotation + 30);
    }
}

TEST_F(EngineTransform, GrandchildComposesTheWholeChain) {
    engine::Transform& root = MakeTransform({10, 5, 1}, 90, {2, 2});
    engine::Transform& middle = MakeTransform({1, 0, 2}, 90, {1, 3}, &root);
    engine::Transform& leaf = MakeTransform({1, 1, 0}, 15, {1, 1}, &middle);
    EXPECT_TRUE(Near(middle.Position(), {10, 7, 3}));
    // In the middle's space the leaf's (1, 1) becomes (1, 3), then (-3, 1), then (-2, 1) after
    // adding (1, 0). The root scales that to (-4, 2), turns it to (-2, -4) and moves it to (8, 1).
    EXPECT_TRUE(Near(leaf.Position(), {8, 1, 3}));
    // 15 + 90 + 90: the sum is not wrapped into the range from -180 to 180.
    EXPECT_FLOAT_EQ(leaf.Rotation(), 195);
}

TEST_F(EngineTransform, SetPositionAndRotationUnderAParentSetTheWorldValues) {
    engine::Transform& parent = MakeTransform({10, 5, 1}, 90, {2, 3});
    engine::Transform& child = MakeTransform({}, 0, {1, 1}, &parent);
    child.SetPosition({4, 9, 0});
    child.SetRotation(45);
    EXPECT_TRUE(Near(child.Position(), {4, 9, 0}));
    // The parent's steps undone in reverse: (4, 9) - (10, 5) is (-6, 4), turned back by 90 degrees
    // it is (4, 6), and divided by (2, 3) it is (2, 2). Depth is 0 - 1.
    EXPECT_TRUE(Near(child.LocalPosition(), {2, 2, -1}));
    EXPECT_FLOAT_EQ(child.Rotation(), 45);
    EXPECT_FLOAT_EQ(child.LocalRotation(), -45);
}

TEST_F(EngineTransform, SetParentKeepsEitherTheWorldOrTheLocalValues) {
    struct Case {
        bool KeepWorld;
        Vector3 World;
        float WorldRotation;
        Vector3 Local;
        float LocalRotation;
    };
    // Keeping the world pose, (3, 4) - (10, 5) = (-7, -1) turns back to (-1, 7) and divides to
    // (-0.5, 7/3). Keeping the local pose, (3, 4) scales to (6, 12), turns to (-12, 6) and lands
    // on (-2, 11).
    const Case cases[] = {
        {true, {3, 4, 0}, 10, {-0.5f, 7.0f / 3.0f, -1}, -80},
        {false, {-2, 11, 1}, 100, {3, 4, 0}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.KeepWorld ? "keep world" : "keep local");
        engine::Transform& parent = MakeTransform({10, 5, 1}, 90, {2, 3});
        engine::Transform& object = MakeTransform({3, 4, 0}, 10, {1, 1});
        object.SetParent(&parent, c.KeepWorld);
        EXPECT_EQ(object.Parent(), &parent);
        EXPECT_EQ(parent.Children(), (std::vector<engine::Transform*>{&object}));
        EXPECT_TRUE(Near(object.Position(), c.World));
        EXPECT_FLOAT_EQ(object.Rotation(), c.WorldRotation);
        EXPECT_TRUE(Near(object.LocalPosition(), c.Local));
        EXPECT_FLOAT_EQ(object.LocalRotation(), c.LocalRotation);

        // Without the second argument the world pose is kept, so the position stays the same in
        // both rows.
        object.SetParent(nullptr);
        EXPECT_TRUE(parent.Children().empty());
        EXPECT_TRUE(Near(object.Position(), c.World));
    }
}

TEST_F(EngineTransform, ObjectCannotBecomeItsOwnAncestor) {
    engine::Transform& root = MakeTransform({}, 0, {1, 1});
    engine::Transform& child = MakeTransform({}, 0, {1, 1}, &root);
    // A cycle would leave a walk up the parents without an end, so both the indirect and the
    // direct one are refused, and the root stays without a parent.
    EXPECT_THROW(root.SetParent(&child), engine::BrokenSceneError);
    EXPECT_THROW(root.SetParent(&root), engine::BrokenSceneError);
    EXPECT_EQ(root.Parent(), nullptr);
}

TEST_F(EngineTransform, InactiveParentHidesItsChildren) {
    engine::GameObject& root = world.CreateObject("Root");
    engine::GameObject& child = world.CreateObject("Child", &root.GetTransform());
    engine::GameObject& grandchild = world.CreateObject("Grandchild", &child.GetTransform());

    root.SetActive(false);
    // The object's own flag is untouched by its parent; just the combined answer changes.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_FALSE(grandchild.ActiveInHierarchy());

    // The root is shown again first, so that the grandchild is now hidden by its direct parent
    // alone.
    root.SetActive(true);
    child.SetActive(false);
    EXPECT_TRUE(root.ActiveInHierarchy());
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
    child.SetActive(true);
    EXPECT_TRUE(grandchild.ActiveInHierarchy());
}

// The answer is kept, not walked up to the root: it must follow every move between parents.
TEST_F(EngineTransform, ActivityInHierarchyFollowsReparenting) {
    engine::GameObject& hidden = world.CreateObject("Hidden");
    hidden.SetActive(false);
    engine::GameObject& shown = world.CreateObject("Shown");
    engine::GameObject& child = world.CreateObject("Child", &shown.GetTransform());
    engine::GameObject& grandchild = world.CreateObject("Grandchild", &child.GetTransform());
    engine::GameObject& off = world.CreateObject("Off", &child.GetTransform());
    // Switched off by its own flag, to show that an active ancestor does not override that flag.
    off.SetActive(false);

    // One move must update the whole subtree, not just the object that was moved.
    child.GetTransform().SetParent(&hidden.GetTransform());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_FALSE(grandchild.ActiveInHierarchy());

    hidden.SetActive(true);
    EXPECT_TRUE(grandchild.ActiveInHierarchy());
    EXPECT_FALSE(off.ActiveInHierarchy());

    hidden.SetActive(false);
    child.GetTransform().SetParent(nullptr);
    EXPECT_TRUE(grandchild.ActiveInHierarchy());

    child.GetTransform().SetParent(&hidden.GetTransform());
    // The flag is turned on while an ancestor is hidden, so nothing shows yet. The later move to a
    // visible parent must take the new flag into account.
    off.SetActive(true);
    EXPECT_FALSE(off.ActiveInHierarchy());
    child.GetTransform().SetParent(&shown.GetTransform());
    EXPECT_TRUE(off.ActiveInHierarchy());
}

TEST_F(EngineTransform, WorldValuesFollowEachChangeOfTheChainAfterBeingRead) {
    engine::Transform& grand = MakeTransform({0.0f, 5.0f, 0.0f}, 0.0f, {1.0f, 1.0f});
    engine::Transform& parent = MakeTransform({1.0f, 0.0f, 0.0f}, 0.0f, {1.0f, 1.0f});
    engine::Transform& child = MakeTransform({0.0f, 1.0f, 0.0f}, 0.0f, {1.0f, 1.0f}, &parent);
    // The rows build on each other, and the child is read after each one, so a world value
    // remembered from the previous row would be caught.
    const struct {
        const char* Case;
        std::function<void()> Change;
        Vector3 Expected;
        float ExpectedRotation;
    } cases[] = {
        {"as made", [] {}, {1.0f, 1.0f, 0.0f}, 0.0f},
        {"the parent moves",
         [&] {
             parent.SetLocalPosition({2.0f, 0.0f, 0.0f});
         },
         {2.0f, 1.0f, 0.0f},
         0.0f},
        {"the parent turns", [&] { parent.SetLocalRotation(90.0f); }, {1.0f, 0.0f, 0.0f}, 90.0f},
        {"the parent scales",
         [&] {
             // The child's local (0, 1) scales to (0, 2) and turns to (-2, 0), which cancels the
             // parent's position (2, 0).
             parent.SetLocalScale({2.0f, 2.0f});
         },
         {0.0f, 0.0f, 0.0f},
         90.0f},
        {"the parent joins another",
         [&] { parent.SetParent(&grand, false); },
         {0.0f, 5.0f, 0.0f},
         90.0f},
        {"the grandparent moves",
         [&] {
             // The child is two levels below this object, so the change has to reach past its
             // direct parent.
             grand.SetLocalPosition({0.0f, 6.0f, 0.0f});
         },
         {0.0f, 6.0f, 0.0f},
         90.0f},
        {"the child leaves", [&] { child.SetParent(nullptr, false); }, {0.0f, 1.0f, 0.0f}, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        c.Change();
        EXPECT_TRUE(Near(child.Position(), c.Expected));
        EXPECT_NEAR(child.Rotation(), c.ExpectedRotation, 1e-4f);
    }
}

TEST_F(EngineTransform, LastChangeFollowsTheObjectAndItsAncestorsOnly) {
    engine::Transform& parent = MakeTransform({1.0f, 0.0f, 0.0f}, 0.0f, {1.0f, 1.0f});
    engine::Transform& child = MakeTransform({0.0f, 1.0f, 0.0f}, 0.0f, {1.0f, 1.0f}, &parent);
    engine::Transform& other = MakeTransform({5.0f, 0.0f, 0.0f}, 0.0f, {1.0f, 1.0f});
    // These rows share their objects too: from the fourth one on the child has no parent. Leaving
    // the parent counts as a change although the world pose is kept, while writing back an equal
    // rotation does not.
    const struct {
        const char* Case;
        std::function<void()> Change;
        bool ChildMoves;
    } cases[] = {
        {"the child moves",
         [&] {
             child.SetLocalPosition({0.0f, 2.0f, 0.0f});
         },
         true},
        {"the parent turns", [&] { parent.SetLocalRotation(30.0f); }, true},
        {"the parent scales",
         [&] {
             parent.SetLocalScale({2.0f, 2.0f});
         },
         true},
        {"the child leaves its parent", [&] { child.SetParent(nullptr); }, true},
        {"the child's pose is written again unchanged",
         [&] { child.SetLocalRotation(child.LocalRotation()); }, false},
        {"another object moves",
         [&] {
             other.SetLocalPosition({6.0f, 0.0f, 0.0f});
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        // Taken afresh for each row, because the stamp keeps growing and what matters is whether
        // this one change raised it.
        const std::uint64_t before = child.LastChange();
        c.Change();
        EXPECT_EQ(child.LastChange() > before, c.ChildMoves);
        // A transform's stamp can never be ahead of the world's own count of changes.
        EXPECT_LE(child.LastChange(), world.TransformChanges());
    }
}

}  // namespace
