/*
 * Tests the paw from pointer input to its effects: a touch moves it and raises press and release
 * events, and a press on an object lets the paw carry it. In the classroom tests the pointer is
 * driven through PressAt(), MovePointer() and ReleasePointer(), and the paw, the cup and the cat's
 * mouth are read afterwards. Touches count only while control is given, which begins with the game
 * and stops at its end. The interaction manager, which marks the object pressed last, is tested
 * apart in a small world of its own.
 */
#include "content/scenes/ManagersObject.h"
#include "content/scenes/classroom/ClassroomObjects.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Rigidbody2D.h"
#include "engine/World.h"
#include "game/hand/DragAndDropInteract.h"
#include "game/hand/Hand.h"
#include "game/hand/InteractionManager.h"
#include "tests/game/ClassroomFixture.h"

namespace sneaky::testing {
namespace {

// Counts the paw's press and release events.
struct PawEvents {
    int Presses = 0;
    int Releases = 0;
    void OnPress() { ++Presses; }
    void OnRelease() { ++Releases; }
    // Only events raised after this call are counted.
    void Watch(Hand& hand) {
        hand.OnPress.Subscribe(*this, &PawEvents::OnPress);
        hand.OnRelease.Subscribe(*this, &PawEvents::OnRelease);
    }
};

class HandTest : public ClassroomFixture {
protected:
    void SetUp() override {
        SetFlatDifficulty(0.0f, 1.0f);  // meters hold: the game lasts as long as a test needs
        data.DogTuning.TeachingTime = 1000.0f;
    }

    engine::Vector3 PawPosition() const { return Hand::Instance()->GetTransform().Position(); }
    engine::GameObject& Cup() const { return *world.Find("Cup"); }
    DragAndDropInteract& CupInteract() const { return *Cup().GetComponent<DragAndDropInteract>(); }
    bool MouthOpen() const {
        return cat->GetGameObject().GetComponent<engine::Animator>()->GetBool("isOpenMouth");
    }

    // Leaves the pointer down, so that MovePointer() afterwards drags whatever the paw has picked
    // up.
    void PressAt(engine::Vector2 at) {
        pointer.MoveTo(world, at);
        pointer.Down();
        Step(3);  // the press, then a physics step that reports the contact
    }
    // Neither presses nor releases: with the pointer down the paw follows, and with it up the paw
    // must stay where it is.
    void MovePointer(engine::Vector2 to, int frames = 1) {
        pointer.MoveTo(world, to);
        Step(frames);
    }
    void ReleasePointer() {
        pointer.Up();
        Step(3);
    }
};

TEST_F(HandTest, TouchesDoNothingAfterTheEnd) {
    StartGame();
    PawEvents events;
    events.Watch(*Hand::Instance());
    const engine::Vector3 start = PawPosition();
    // Nothing is pressed at this point, yet the end raises one release. The later touch must add
    // neither a press nor a second release, so the counts stay at 0 and 1.
    GameManager::Instance()->OnEndGame.Raise(EndGameType::HungryOrThirsty);
    EXPECT_EQ(events.Releases, 1) << "taking control away lets go";
    Step();
    PressAt({2.0f, 1.0f});
    ReleasePointer();
    EXPECT_EQ(events.Presses, 0);
    EXPECT_EQ(events.Releases, 1);
    EXPECT_EQ(PawPosition(), start);
}

TEST_F(HandTest, TouchesDoNothingBeforeControlIsGiven) {
    // A scene without a coordinator: no game ever starts in it.
    world.SetBuildSettings({[this](engine::World& w) {
        content::BuildManagersObject(w, data);
        content::BuildCamera(w);
        content::BuildPaw(w);
    }});
    world.LoadScene(0);
    Step();
    PawEvents events;
    events.Watch(*Hand::Instance());
    PressAt({2.0f, 1.0f});
    EXPECT_EQ(events.Presses, 0);

    // Raised by hand, standing in for the game start that this scene has no coordinator to give.
    Hand::Instance()->OnCanControl.Raise();
    Step();  // the gate opens the actions on the paw's next per-frame step
    // The pointer is still down from the ignored press, so it has to go up before a new press can
    // begin.
    ReleasePointer();
    PressAt({2.0f, 1.0f});
    // Exactly one press also means that the ignored one was not delivered late.
    EXPECT_EQ(events.Presses, 1);
    EXPECT_EQ(PawPosition(), (engine::Vector3{2.0f, 1.0f, 0.0f}));
}

TEST_F(HandTest, APressMovesThePawAtOnceThenItFollowsUntilReleased) {
    StartGame();
    PawEvents events;
    events.Watch(*Hand::Instance());
    pointer.MoveTo(world, {-3.0f, 2.0f});
    pointer.Down();
    // Steps a single frame, not the three of PressAt(), to show that the paw moves in the same
    // frame as the press.
    Step();
    EXPECT_EQ(events.Presses, 1);
    EXPECT_NEAR(PawPosition().x, -3.0f, 1e-4f);
    EXPECT_NEAR(PawPosition().y, 2.0f, 1e-4f);
    // The pointer supplies only x and y, so the paw has to stay in the plane z = 0.
    EXPECT_EQ(PawPosition().z, 0.0f);
    MovePointer({1.0f, -1.0f});
    EXPECT_NEAR(PawPosition().x, 1.0f, 1e-4f);
    pointer.Up();
    Step();
    EXPECT_EQ(events.Releases, 1);
    // Five frames with the pointer elsewhere and up must leave the paw at its last held place, (1,
    // -1).
    MovePointer({4.0f, 4.0f}, 5);
    EXPECT_NEAR(PawPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(PawPosition().y, -1.0f, 1e-4f);
}

TEST_F(HandTest, ACarriedObjectKeepsItsOffsetAndFallsWhenLetGo) {
    StartGame();
    // Also serves as the height at rest on the desk, with which the last check compares the fallen
    // cup.
    const engine::Vector3 cup = Cup().GetTransform().Position();
    // Pressing 0.3 to the left of the centre exposes a cup that snaps to the paw: with the paw at
    // x = 0 the cup must be at x = 0.3.
    PressAt({cup.x - 0.3f, cup.y});
    ASSERT_TRUE(CupInteract()._isHolding);
    EXPECT_TRUE(CupInteract().IsInteracting);
    EXPECT_TRUE(MouthOpen());

    const engine::Vector3 offset = Cup().GetTransform().Position() - PawPosition();
    EXPECT_NEAR(offset.x, 0.3f, 1e-3f);
    MovePointer({0.0f, 1.5f}, 10);
    EXPECT_NEAR(Cup().GetTransform().Position().x, 0.0f + offset.x, 1e-3f);
    EXPECT_NEAR(Cup().GetTransform().Position().y, 1.5f + offset.y, 1e-3f);

    ReleasePointer();
    EXPECT_FALSE(CupInteract()._isHolding);
    EXPECT_FALSE(MouthOpen());
    EXPECT_TRUE(CupInteract().IsInteracting) << "the last pressed object stays the interacting one";
    const float released = Cup().GetTransform().Position().y;
    // Two seconds are enough for the cup to drop more than 2 units and settle; the tolerance of
    // 0.05 leaves room for where physics brings it to rest.
    Step(120);
    EXPECT_LT(Cup().GetTransform().Position().y, released - 2.0f) << "it fell onto the desk";
    EXPECT_NEAR(Cup().GetTransform().Position().y, cup.y, 0.05f);
}

TEST_F(HandTest, CaughtByTheTeacherCarriedObjectsFreezeInTheAirOtherwiseTheyFall) {
    for (const EndGameType cause : {EndGameType::BeingDetected, EndGameType::HungryOrThirsty}) {
        // Loads the scene again for each cause, so the second pass has a new cup and a game that
        // has not ended.
        StartGame();
        const engine::Vector3 cup = Cup().GetTransform().Position();
        PressAt({cup.x, cup.y});
        MovePointer({cup.x, 1.0f}, 5);
        ASSERT_TRUE(CupInteract()._isHolding);
        // Taken just before the end is raised, so any later difference in height comes from the
        // fall.
        const float heldAt = Cup().GetTransform().Position().y;
        GameManager::Instance()->OnEndGame.Raise(cause);
        Step(60);
        EXPECT_FALSE(CupInteract()._isHolding);
        EXPECT_FALSE(MouthOpen());
        const bool frozen = cause == EndGameType::BeingDetected;
        // One check serves both causes: after 60 frames the cup must be within 0.001 of its held
        // height if the cat was caught, and farther away otherwise.
        EXPECT_EQ(std::abs(Cup().GetTransform().Position().y - heldAt) < 1e-3f, frozen)
            << static_cast<int>(cause);
    }
}

// An interactable of no particular kind, for the interaction manager's walk.
class PlainInteractable : public Interactable {};

TEST(InteractionManagerWalk, OnlyThePressedRegisteredObjectIsInteracting) {
    platform::headless::HeadlessAudioDevice audio;
    engine::World world({audio});
    std::vector<PlainInteractable*> registered;
    InteractionManager* manager = nullptr;
    world.SetBuildSettings({[&](engine::World& w) {
        w.CreateObject("Managers").AddComponent<GameManager>();
        for (const char* name : {"A", "B", "C"}) {
            registered.push_back(&w.CreateObject(name).AddComponent<PlainInteractable>());
        }
        manager = &w.CreateObject("Manager").AddComponent<InteractionManager>();
    }});
    world.LoadScene(0);
    world.Step(1.0f / 60.0f);
    // Created after the first frame, by which time the manager has registered its objects.
    // Pressing this one therefore clears the flags of the others without setting its own.
    PlainInteractable& late = world.CreateObject("Late").AddComponent<PlainInteractable>();

    // Reads the flags afresh on each call, in the creation order A, B, C that the expected lists
    // follow.
    const auto flags = [&] {
        std::vector<bool> set;
        for (const auto* entry : registered) {
            set.push_back(entry->IsInteracting);
        }
        return set;
    };
    manager->InteractWith(*registered[1]);
    EXPECT_EQ(flags(), (std::vector<bool>{false, true, false}));
    // A second press on the same object must keep its flag set and not toggle it.
    manager->InteractWith(*registered[1]);
    EXPECT_EQ(flags(), (std::vector<bool>{false, true, false}));
    manager->InteractWith(*registered[2]);
    EXPECT_EQ(flags(), (std::vector<bool>{false, false, true}));
    manager->InteractWith(late);
    EXPECT_EQ(flags(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(late.IsInteracting);
}

TEST_F(HandTest, ASecondPawRemovesItselfAndTheFirstStays) {
    StartGame();
    // Kept for an identity check, since finding one Hand alone would not tell which of the two
    // survived.
    Hand* first = Hand::Instance().Get();
    engine::GameObject& copy = world.CreateObject("Paw copy");
    copy.AddComponent<engine::SpriteRenderer>();
    copy.AddComponent<engine::CircleCollider2D>().IsTrigger = true;
    copy.AddComponent<Hand>();
    // The copy has this one frame to remove itself before the count is taken.
    Step();
    EXPECT_EQ(Hand::Instance().Get(), first);
    EXPECT_EQ(world.FindObjectsOfType<Hand>().size(), 1u);
}

}  // namespace
}  // namespace sneaky::testing
