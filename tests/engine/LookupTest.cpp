/*
 * Checks how a world finds objects by name, tag and component type, and how an object finds its
 * own components. The fixture fills a world with look-alikes that differ in letter case, a
 * trailing space, activity or pending destruction, so a lookup that is too loose returns an extra
 * or wrong object. Later tests rename, hide and destroy objects between lookups to expose answers
 * that have gone stale.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/World.h"
#include "tests/support/TestWorld.h"

namespace {

using sneaky::testing::TestWorld;

struct Marker : engine::Component {};
// Lets the tests tell matching by kind, where a DerivedMarker counts as a Marker, from matching by
// exact type.
struct DerivedMarker : Marker {};
struct Unrelated : engine::Component {};

class EngineLookup : public ::testing::Test {
protected:
    // Creation order is part of the scene: where several objects match, the tests expect the
    // earliest. No step runs here, so the destroyed object and component are still waiting to be
    // removed when a test begins.
    EngineLookup() {
        Add("Cat", "Player").AddComponent<Marker>();
        Add("cat", "player");
        Add("Dog", "Player ").AddComponent<DerivedMarker>();
        engine::GameObject& hidden = Add("Hidden", "Player");
        hidden.AddComponent<Marker>();
        hidden.SetActive(false);
        // Active in itself but under a hidden parent, so it catches a lookup that checks just the
        // object's own flag.
        Add("HiddenChild", "Player", &hidden).AddComponent<Marker>();
        engine::GameObject& gone = Add("Gone", "Player");
        gone.AddComponent<Marker>();
        world.Destroy(gone);
        engine::GameObject& second = Add("Second", "Player");
        // Only the component goes. "Second" must still be found by its tag but not through Marker.
        world.Destroy(second.AddComponent<Marker>());
    }

    // Must stay declared before the reference below, which is initialised from it.
    TestWorld test;
    engine::World& world = test.World();

    engine::GameObject& Add(std::string name, std::string tag,
                            engine::GameObject* parent = nullptr) {
        engine::GameObject& object =
            world.CreateObject(std::move(name), parent ? &parent->GetTransform() : nullptr);
        object.SetTag(std::move(tag));
        return object;
    }

    static std::vector<std::string> Names(const std::vector<engine::GameObject*>& objects) {
        std::vector<std::string> names;
        for (const engine::GameObject* object : objects) {
            names.push_back(object->Name());
        }
        return names;
    }
};

TEST_F(EngineLookup, FindWithTagComparesTheTagExactly) {
    struct Case {
        const char* Tag;
        const char* Found;
    };
    const Case cases[] = {
        {"Player", "Cat"},   {"player", "cat"},    {"Player ", "Dog"},
        {"PLAYER", nullptr}, {" Player", nullptr}, {"Untagged", nullptr},
    };
    // "Player" is shared by several objects and must give "Cat", the first made. The differences
    // in case and spacing must each lead elsewhere or to nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("tag '") + c.Tag + "'");
        const engine::GameObject* found = world.FindWithTag(c.Tag);
        if (c.Found) {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->Name(), c.Found);
        } else {
            EXPECT_EQ(found, nullptr);
        }
    }
}

TEST_F(EngineLookup, LookupsSeeOnlyLiveObjectsActiveInTheHierarchy) {
    EXPECT_EQ(Names(world.FindGameObjectsWithTag("Player")),
              (std::vector<std::string>{"Cat", "Second"}));
    for (const char* unseen : {"Hidden", "HiddenChild", "Gone"}) {
        EXPECT_EQ(world.Find(unseen), nullptr) << unseen;
    }
    ASSERT_NE(world.Find("cat"), nullptr);
    EXPECT_EQ(world.Find("cat")->Tag(), "player");

    // Kinds match derived classes; the destroyed component on a live object is skipped.
    std::vector<engine::GameObject*> owners;
    for (const Marker* marker : world.FindObjectsOfType<Marker>()) {
        owners.push_back(&marker->GetGameObject());
    }
    // Of the markers made, HiddenChild's and Hidden's are inactive, while Gone's and Second's are
    // destroyed, which leaves two.
    EXPECT_EQ(Names(owners), (std::vector<std::string>{"Cat", "Dog"}));

    // Hiding the first match moves the single-result lookup on to the next one, the derived marker
    // on "Dog".
    world.Find("Cat")->SetActive(false);
    EXPECT_EQ(world.FindObjectOfType<Marker>()->GetGameObject().Name(), "Dog");
}

// Of several objects of one name the first made that is findable is found, whatever renames
// and removals happened in between.
TEST_F(EngineLookup, FindFollowsRenamesAndRemovalsInCreationOrder) {
    engine::GameObject& first = Add("Twin", "Untagged");
    engine::GameObject& second = Add("Twin", "Untagged");
    EXPECT_EQ(world.Find("Twin"), &first);
    first.SetActive(false);
    EXPECT_EQ(world.Find("Twin"), &second);
    first.SetActive(true);
    second.SetName("Other");
    EXPECT_EQ(world.Find("Other"), &second);
    // Takes the name after `second` did, yet wins, because creation order decides and not the
    // order of renaming.
    first.SetName("Other");
    EXPECT_EQ(world.Find("Other"), &first) << "made first";
    EXPECT_EQ(world.Find("Twin"), nullptr);
    world.Destroy(first);
    test.Step();
    EXPECT_EQ(world.Find("Other"), &second);
    // A newcomer with the same name must not displace the older holder.
    Add("Other", "Untagged");
    EXPECT_EQ(world.Find("Other"), &second);
}

// A lookup kept from frame to frame finds what a fresh one finds after every kind of change, and
// in whichever world it is used with.
TEST_F(EngineLookup, AKeptNameLookupFindsWhatFindFinds) {
    // Both lookups are made and first used before such objects exist, so a remembered "not found"
    // has to give way once one is created.
    engine::World::NameLookup twin("Twin");
    engine::World::NameLookup other("Other");
    // Asks both kept lookups after each change, so one that missed a change differs from the fresh
    // search beside it.
    const auto agree = [&](const char* after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(world.Find(twin), world.Find("Twin"));
        EXPECT_EQ(world.Find(other), world.Find("Other"));
    };
    agree("no such object yet");
    engine::GameObject& first = Add("Twin", "Untagged");
    agree("made");
    engine::GameObject& second = Add("Twin", "Untagged");
    first.SetActive(false);
    agree("the first hidden");
    EXPECT_EQ(world.Find(twin), &second);
    first.SetActive(true);
    second.SetName("Other");
    agree("renamed");
    first.SetName("Other");
    agree("both renamed");
    EXPECT_EQ(world.Find(twin), nullptr);
    world.Destroy(first);
    agree("destroyed, not yet removed");
    test.Step();
    agree("removed");
    EXPECT_EQ(world.Find(other), &second);

    // The same lookup object goes to another world and back. An answer remembered from one world
    // must not be returned for the other.
    TestWorld elsewhere;
    engine::GameObject& there = elsewhere.World().CreateObject("Other");
    EXPECT_EQ(elsewhere.World().Find(other), &there);
    EXPECT_EQ(world.Find(other), &second);
}

// Kinds match derived classes, every time they are asked for, whatever was asked before.
TEST_F(EngineLookup, GetComponentFindsTheFirstLiveComponentOfAKind) {
    engine::GameObject& object = Add("Mixed", "Untagged");
    auto& unrelated = object.AddComponent<Unrelated>();
    auto& derived = object.AddComponent<DerivedMarker>();
    auto& marker = object.AddComponent<Marker>();
    // The second round repeats each question after other kinds have been asked for, so a
    // remembered answer for one kind must not leak into another.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(object.GetComponent<Marker>(), &derived);
        EXPECT_EQ(object.GetComponent<DerivedMarker>(), &derived);
        EXPECT_EQ(object.GetComponent<Unrelated>(), &unrelated);
        // The base type matches whichever component was added first.
        EXPECT_EQ(object.GetComponent<engine::Component>(), &unrelated);
        EXPECT_EQ(world.Find("Cat")->GetComponent<DerivedMarker>(), nullptr);
    }
    // Takes effect at once, with no step in between: the search passes over the destroyed
    // component to the plain marker added after it.
    world.Destroy(derived);
    EXPECT_EQ(object.GetComponent<Marker>(), &marker);
    EXPECT_EQ(object.GetComponent<DerivedMarker>(), nullptr);
}

}  // namespace
