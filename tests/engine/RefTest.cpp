/*
 * Checks that an engine::Ref stops reporting its target once that target is destroyed, and that a
 * ref to a derived component converts to base refs that die with it. ExpectNoLiveObject holds the
 * shared definition of a dead ref; the first two tests apply it to empty refs and to refs whose
 * component, object or whole world has gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "engine/Ref.h"
#include "engine/World.h"
#include "tests/support/TestWorld.h"

namespace {

using sneaky::testing::TestWorld;

struct Base : engine::Component {
    virtual int Kind() const { return 1; }
};

// Returns a different Kind from Base, so a call through Ref<Base> that yields 2 has reached this
// override.
struct Derived : Base {
    int Kind() const override { return 2; }
};

void ExpectNoLiveObject(const engine::Ref<Derived>& ref) {
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_THROW(static_cast<void>(*ref), engine::BrokenSceneError);
    EXPECT_THROW(ref->Kind(), engine::BrokenSceneError);
}

TEST(EngineRef, EmptyRefIsNoLiveObject) {
    ExpectNoLiveObject(engine::Ref<Derived>());
    ExpectNoLiveObject(nullptr);
}

TEST(EngineRef, GoesDeadWhenItsTargetIsDestroyedAndStaysDeadAfterItIsFreed) {
    enum class Ending { DestroyObject, DestroyComponent, WorldEnds };
    for (const Ending ending :
         {Ending::DestroyObject, Ending::DestroyComponent, Ending::WorldEnds}) {
        SCOPED_TRACE(static_cast<int>(ending));
        // Held by pointer so that the WorldEnds case can destroy the world while both refs below
        // are still in scope.
        auto test = std::make_unique<TestWorld>();
        engine::GameObject& object = test->World().CreateObject("Target");
        const engine::Ref<Derived> component = object.AddComponent<Derived>();
        const engine::Ref<engine::GameObject> objectRef = object;
        EXPECT_EQ(component->Kind(), 2);

        switch (ending) {
            case Ending::DestroyObject:
                test->World().Destroy(object);
                break;
            case Ending::DestroyComponent:
                test->World().Destroy(*component);
                break;
            case Ending::WorldEnds:
                test.reset();
                break;
        }
        ExpectNoLiveObject(component);
        // Destroying just the component leaves its object alive; the other two endings take the
        // object as well.
        EXPECT_EQ(static_cast<bool>(objectRef), ending == Ending::DestroyComponent);
        // After WorldEnds there is no world left to step. Otherwise a further frame must not
        // revive the ref.
        if (test) {
            test->Step();
            ExpectNoLiveObject(component);
        }
    }
}

TEST(EngineRef, DerivedRefConvertsToABaseRefOfTheSameTarget) {
    // Checked at compile time: a base ref must not turn into a derived one implicitly.
    static_assert(!std::is_convertible_v<engine::Ref<Base>, engine::Ref<Derived>>);
    TestWorld test;
    engine::GameObject& object = test.World().CreateObject("Target");
    const engine::Ref<Derived> derived = object.AddComponent<Derived>();
    const engine::Ref<Base> base = derived;
    const engine::Ref<engine::Component> component = base;
    EXPECT_EQ(base->Kind(), 2);
    EXPECT_EQ(component.Get(), derived.Get());

    test.World().Destroy(object);
    EXPECT_FALSE(base);
    EXPECT_FALSE(component);
}

}  // namespace
