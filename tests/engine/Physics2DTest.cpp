/*
 * Tests the physics world through game objects: bodies that fall, rest and follow set velocities,
 * fixed steps driven by frame time, and trigger reports. Most trigger tests share one scene, in
 * which a paw is moved on or off a tray, a step is run, and the text log written by the probes is
 * taken and compared. Taking the log also empties it, so each comparison covers only the steps
 * since the last one. The order of log lines is part of what is tested.
 */
#include "engine/Physics2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Check.h"
#include "engine/Collider2D.h"
#include "engine/Rigidbody2D.h"
#include "tests/engine/PhysicsScene.h"

namespace engine::testing {
namespace {

using Log = std::vector<std::string>;

constexpr float kRestTolerance = 0.03f;  // Box2D's contact skin keeps resting shapes ~1 cm apart
// For motion without contacts, where no skin gets in the way and positions can be held much
// closer.
constexpr float kMoveTolerance = 1e-3f;

// A new overlap gives Begin to both sides and then Stay to both, within the same step.
const Log kPawMetTray = {"Tray: Begin Paw", "Paw: Begin Tray", "Tray: Stay Paw", "Paw: Stay Tray"};

// A tray (static box) and, away from it, a paw (kinematic trigger), each with a probe. The
// tray's parts are created first, so its probe hears each report first.
class PawAndTray : public PhysicsScene {
public:
    // The tray spans x from -1 to 1. The paw, one unit wide, covers 0 to 1 here and ends at -4.5
    // in the outside position.
    static constexpr Vector2 kInside{0.5f, 0.0f};
    static constexpr Vector2 kOutside{-5.0f, 0.0f};

    PawAndTray() {
        TrayCollider = &AddBox(Tray, {2.0f, 1.0f});
        TrayProbe = &AddProbe(Tray, "Tray");
        AddBody(Paw, RigidbodyType2D::Kinematic);
        PawCollider = &AddBox(Paw, {1.0f, 1.0f}, true);
        PawProbe = &AddProbe(Paw, "Paw");
    }

    // Changes only the transform; nothing is reported until a step runs.
    void MovePaw(Vector2 to) { Paw.GetTransform().SetPosition({to.x, to.y, 0.0f}); }

    /// Moves the paw onto the tray and runs the step that reports it.
    void PutPawOnTray() {
        MovePaw(kInside);
        RunSteps(1);
        EXPECT_EQ(TakeLog(), kPawMetTray);
    }

    // The tray is made before the paw, and the constructor then replaces the null pointers below,
    // so tests can use them without checks.
    GameObject& Tray = AddObject("Tray", {0.0f, 0.0f});
    GameObject& Paw = AddObject("Paw", kOutside);
    BoxCollider2D* TrayCollider = nullptr;
    BoxCollider2D* PawCollider = nullptr;
    TriggerProbe* TrayProbe = nullptr;
    TriggerProbe* PawProbe = nullptr;
};

Vector2 PositionOf(GameObject& object) {
    return object.GetTransform().Position().XY();
}

TEST(EnginePhysicsBodies, ADynamicBodyFallsAndRestsOnAStaticCollider) {
    // RestY is offset times scale, plus half the scaled desk, plus 0.5 for half the cake. For
    // "offset scales too" that is 1 * 2 + 1 + 0.5 = 3.5.
    const struct {
        const char* Case;
        Vector2 DeskScale;
        Vector2 DeskOffset;
        bool RoundCake;
        float RestY;
    } cases[] = {
        {"plain desk", {1.0f, 1.0f}, {0.0f, 0.0f}, false, 1.0f},
        {"desk scaled", {1.0f, 2.0f}, {0.0f, 0.0f}, false, 1.5f},
        {"desk offset", {1.0f, 1.0f}, {0.0f, 1.0f}, false, 2.0f},
        {"offset scales too", {1.0f, 2.0f}, {0.0f, 1.0f}, false, 3.5f},
        {"round cake", {1.0f, 1.0f}, {0.0f, 0.0f}, true, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        PhysicsScene scene;
        GameObject& desk = scene.AddObject("Desk", {0.0f, 0.0f});
        desk.GetTransform().SetLocalScale(c.DeskScale);
        // The offset is set after the collider has joined the world, so a later change must still
        // reach its shape.
        scene.AddBox(desk, {10.0f, 1.0f}).Offset = c.DeskOffset;
        GameObject& cake = scene.AddObject("Cake", {0.0f, 6.0f});
        // Physics works in x and y only; the depth of -3 must come through the fall unchanged.
        cake.GetTransform().SetPosition({0.0f, 6.0f, -3.0f});
        if (c.RoundCake) {
            scene.AddCircle(cake, 0.5f);
        } else {
            scene.AddBox(cake, {1.0f, 1.0f});
        }
        Rigidbody2D& body = scene.AddBody(cake, RigidbodyType2D::Dynamic);

        // The cake must have dropped more than one unit by now and settled later, which shows that
        // it falls and is not simply placed on the desk.
        scene.RunSeconds(0.5f);
        EXPECT_LT(PositionOf(cake).y, 5.0f);
        scene.RunSeconds(4.0f);

        EXPECT_NEAR(PositionOf(cake).y, c.RestY, kRestTolerance);
        EXPECT_NEAR(PositionOf(cake).x, 0.0f, kRestTolerance);
        EXPECT_EQ(cake.GetTransform().Position().z, -3.0f);
        EXPECT_NEAR(body.Velocity().y, 0.0f, kRestTolerance);
    }
}

TEST(EnginePhysicsBodies, VelocityAndGravityScaleMoveTheBodyAsSet) {
    const struct {
        const char* Case;
        RigidbodyType2D Type;
        float GravityScale;
        Vector2 Velocity;
    } cases[] = {
        {"weightless and still", RigidbodyType2D::Dynamic, 0.0f, {0.0f, 0.0f}},
        {"weightless and moving", RigidbodyType2D::Dynamic, 0.0f, {1.0f, 0.0f}},
        {"kinematic ignores gravity", RigidbodyType2D::Kinematic, 1.0f, {2.0f, -1.0f}},
    };
    const Vector2 start{3.0f, 4.0f};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        PhysicsScene scene;
        GameObject& cake = scene.AddObject("Cake", start);
        scene.AddBox(cake, {1.0f, 1.0f});
        Rigidbody2D& body = scene.AddBody(cake, c.Type, c.GravityScale);
        body.SetVelocity(c.Velocity);
        // A velocity just set can be read back before any step has run.
        EXPECT_EQ(body.Velocity(), c.Velocity);

        scene.RunSeconds(0.5f);
        EXPECT_NEAR(PositionOf(cake).x, start.x + c.Velocity.x * 0.5f, kMoveTolerance);
        EXPECT_NEAR(PositionOf(cake).y, start.y + c.Velocity.y * 0.5f, kMoveTolerance);
        EXPECT_NEAR(body.Velocity().x, c.Velocity.x, kMoveTolerance);
        EXPECT_NEAR(body.Velocity().y, c.Velocity.y, kMoveTolerance);

        // The same time at the opposite velocity must bring the body back to its start.
        body.SetVelocity(c.Velocity * -1.0f);
        EXPECT_EQ(body.Velocity(), c.Velocity * -1.0f);
        scene.RunSeconds(0.5f);
        EXPECT_NEAR(PositionOf(cake).x, start.x, kMoveTolerance);
        EXPECT_NEAR(PositionOf(cake).y, start.y, kMoveTolerance);
    }
}

TEST(EnginePhysicsBodies, MovingAStaticColliderWakesWhatRestsOnIt) {
    PhysicsScene scene;
    GameObject& desk = scene.AddObject("Desk", {0.0f, 0.0f});
    scene.AddBox(desk, {10.0f, 1.0f});
    GameObject& cake = scene.AddObject("Cake", {0.0f, 1.2f});
    scene.AddBox(cake, {1.0f, 1.0f});
    scene.AddBody(cake, RigidbodyType2D::Dynamic);
    scene.RunSeconds(3.0f);  // long enough for the resting cake to fall asleep

    // The desk's top is now at -1.5, so the cake should settle at -1. If the move did not wake it,
    // it would stay asleep in the air near 1.
    desk.GetTransform().SetPosition({0.0f, -2.0f, 0.0f});
    scene.RunSeconds(2.0f);

    EXPECT_NEAR(PositionOf(cake).y, -1.0f, kRestTolerance);
}

TEST(EnginePhysicsBodies, AColliderFollowsItsRigidbodyJoiningAndLeaving) {
    PhysicsScene scene;
    GameObject& cake = scene.AddObject("Cake", {0.0f, 5.0f});
    scene.AddBox(cake, {1.0f, 1.0f});
    Rigidbody2D& body = scene.AddBody(cake, RigidbodyType2D::Dynamic);
    // Without an active body the collider no longer falls, so the cake keeps exactly its height.
    body.SetEnabled(false);
    scene.RunSeconds(1.0f);
    EXPECT_EQ(PositionOf(cake).y, 5.0f);

    body.SetEnabled(true);
    scene.RunSeconds(0.5f);
    EXPECT_LT(PositionOf(cake).y, 4.5f);

    scene.World.Destroy(body);
    // Lets the destruction take effect before the height is read; the collider then stays behind
    // and must not move.
    scene.RunSteps(1);
    const float stoppedAt = PositionOf(cake).y;
    scene.RunSeconds(0.5f);
    EXPECT_EQ(PositionOf(cake).y, stoppedAt);
}

// A scale or radius of zero gives a shape no area to derive mass from. Such bodies must still
// fall, and neither position nor rotation may become NaN or infinite.
TEST(EnginePhysicsBodies, ShapesWithoutAreaStayFinite) {
    PhysicsScene scene;
    GameObject& flat = scene.AddObject("Flat", {0.0f, 0.0f});
    flat.GetTransform().SetLocalScale({0.0f, 0.0f});
    scene.AddBox(flat, {1.0f, 1.0f});
    scene.AddBody(flat, RigidbodyType2D::Dynamic);
    GameObject& dot = scene.AddObject("Dot", {5.0f, 0.0f});
    scene.AddCircle(dot, 0.0f);
    scene.AddBody(dot, RigidbodyType2D::Dynamic);

    scene.RunSeconds(1.0f);

    for (GameObject* object : {&flat, &dot}) {
        SCOPED_TRACE(object->Name());
        EXPECT_TRUE(std::isfinite(PositionOf(*object).x));
        EXPECT_LT(PositionOf(*object).y, -4.0f);
        EXPECT_TRUE(std::isfinite(object->GetTransform().Rotation()));
    }
}

TEST(EnginePhysicsBodies, AColliderWithoutAShapeIsABrokenScene) {
    PhysicsScene scene;
    GameObject& odd = scene.AddObject("OddShape", {0.0f, 0.0f});
    try {
        // The plain base class has no shape, so adding it must throw, and the message must name
        // the object so that the faulty scene can be traced.
        odd.AddComponent<Collider2D>();
        FAIL() << "a shapeless collider joined the physics world";
    } catch (const BrokenSceneError& error) {
        EXPECT_NE(std::string(error.what()).find("OddShape"), std::string::npos);
    }
    // The refused collider must not leave the world unable to step.
    scene.RunSteps(1);
}

TEST(EnginePhysicsTiming, FixedStepsFollowGameTime) {
    // The expected counts fit a fixed step of 0.02 s with the remainder carried over. One frame of
    // 1/60 s is too short for a step, and two make 0.033 s and one step. Two frames of 0.05 s make
    // 0.1 s and five steps, though neither holds a whole number of them. A single frame of 0.5 s
    // runs all 25.
    const struct {
        float FrameTime;
        int Frames;
        long long Steps;
    } cases[] = {
        {1.0f / 60.0f, 60, 50}, {1.0f / 60.0f, 1, 0}, {1.0f / 60.0f, 2, 1},
        {0.05f, 2, 5},          {0.5f, 1, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Frames << " frames of " << c.FrameTime << " s");
        PhysicsScene scene;
        for (int i = 0; i < c.Frames; ++i) {
            scene.World.Step(c.FrameTime);
        }
        EXPECT_EQ(scene.World.Physics().StepCount(), c.Steps);
    }
}

TEST(EnginePhysicsTiming, NothingStepsOrReportsWhileTimeScaleIsZero) {
    PawAndTray scene;
    GameObject& cake = scene.AddObject("Cake", {5.0f, 5.0f});
    scene.AddBox(cake, {1.0f, 1.0f});
    scene.AddBody(cake, RigidbodyType2D::Dynamic);
    // The overlap already exists when time is frozen, so a report during the frozen frames would
    // show up in the log.
    scene.MovePaw(PawAndTray::kInside);
    scene.World.GetTime().SetTimeScale(0.0f);

    scene.RunSteps(30);
    EXPECT_EQ(scene.World.Physics().StepCount(), 0);
    EXPECT_TRUE(scene.TakeLog().empty());
    EXPECT_EQ(PositionOf(cake).y, 5.0f);

    scene.World.GetTime().SetTimeScale(1.0f);
    // Exactly one step follows: the frozen frames leave no backlog to catch up on, and the waiting
    // overlap begins now.
    scene.RunSteps(1);
    EXPECT_EQ(scene.World.Physics().StepCount(), 1);
    EXPECT_EQ(scene.TakeLog(), kPawMetTray);
}

TEST(EnginePhysicsTriggers, AKinematicTriggerMovedByCodeBeginsStaysAndEnds) {
    PawAndTray scene;
    scene.RunSteps(3);
    EXPECT_TRUE(scene.TakeLog().empty());

    scene.PutPawOnTray();
    // Still on the tray, so the move gives two more rounds of Stay and no second Begin.
    scene.MovePaw({-0.5f, 0.2f});
    scene.RunSteps(2);
    EXPECT_EQ(scene.TakeLog(),
              (Log{"Tray: Stay Paw", "Paw: Stay Tray", "Tray: Stay Paw", "Paw: Stay Tray"}));

    scene.MovePaw(PawAndTray::kOutside);
    // The step that finds the paw gone reports End alone, without a last Stay.
    scene.RunSteps(1);
    EXPECT_EQ(scene.TakeLog(), (Log{"Tray: End Paw", "Paw: End Tray"}));
    scene.RunSteps(2);
    EXPECT_TRUE(scene.TakeLog().empty());
}

TEST(EnginePhysicsTriggers, ASettledOverlapStaysUntilAParentMovesOneSide) {
    PawAndTray scene;
    GameObject& table = scene.AddObject("Table", {0.0f, 0.0f});
    scene.Tray.GetTransform().SetParent(&table.GetTransform());
    scene.PutPawOnTray();
    scene.RunSteps(30);
    EXPECT_EQ(scene.TakeLog().size(), 60u) << "a stay for each side at every step";

    // Only the parent moves, yet the tray goes with it to x 5 to 7, away from the paw. The overlap
    // had been settled for 30 steps and must still be tested again.
    table.GetTransform().SetPosition({6.0f, 0.0f, 0.0f});
    scene.RunSteps(1);
    EXPECT_EQ(scene.TakeLog(), (Log{"Tray: End Paw", "Paw: End Tray"}));
}

TEST(EnginePhysicsTriggers, OverlapsReportWhateverTheBodyTypes) {
    using Type = RigidbodyType2D;
    // Only A carries a probe, so B's side of each report leaves no line.
    const Log reported = {"A: Begin B", "A: Stay B"};
    const struct {
        const char* Case;
        std::optional<Type> ABody;
        bool ATrigger;
        std::optional<Type> BBody;
        bool BTrigger;
        // A is a circle of radius 0.5 and B a unit box. At (0.6, 0) the box starts at x 0.1,
        // inside the circle. At (0.9, 0.9) its corner is at (0.4, 0.4), about 0.57 from the
        // centre, so the shapes are apart although their bounding boxes overlap.
        Vector2 BPosition;
        Log Expected;
    } cases[] = {
        {"trigger and collider without bodies", {}, true, {}, false, {0.6f, 0.0f}, reported},
        {"kinematic trigger, static body",
         Type::Kinematic,
         true,
         Type::Static,
         false,
         {0.6f, 0.0f},
         reported},
        {"kinematic trigger, kinematic body",
         Type::Kinematic,
         true,
         Type::Kinematic,
         false,
         {0.6f, 0.0f},
         reported},
        {"static trigger, kinematic body",
         Type::Static,
         true,
         Type::Kinematic,
         false,
         {0.6f, 0.0f},
         reported},
        {"dynamic trigger, no body", Type::Dynamic, true, {}, false, {0.6f, 0.0f}, reported},
        {"the other side is the trigger", {}, false, Type::Kinematic, true, {0.6f, 0.0f}, reported},
        {"two triggers report once", {}, true, {}, true, {0.6f, 0.0f}, reported},
        {"no trigger, no report", Type::Dynamic, false, {}, false, {0.6f, 0.0f}, {}},
        {"bounds touch, shapes do not", {}, true, {}, false, {0.9f, 0.9f}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        PhysicsScene scene;
        GameObject& a = scene.AddObject("A", {0.0f, 0.0f});
        scene.AddCircle(a, 0.5f, c.ATrigger);
        if (c.ABody) {
            // Gravity scale 0 keeps dynamic bodies where the case puts them.
            scene.AddBody(a, *c.ABody, 0.0f);
        }
        scene.AddProbe(a, "A");
        GameObject& b = scene.AddObject("B", c.BPosition);
        scene.AddBox(b, {1.0f, 1.0f}, c.BTrigger);
        if (c.BBody) {
            scene.AddBody(b, *c.BBody, 0.0f);
        }
        scene.RunSteps(1);
        EXPECT_EQ(scene.TakeLog(), c.Expected);
    }
}

TEST(EnginePhysicsTriggers, CollidersOfOneObjectNeverReportEachOther) {
    PhysicsScene scene;
    GameObject& cat = scene.AddObject("Cat", {0.0f, 0.0f});
    // A trigger and a solid collider in the same place would report if they belonged to two
    // objects.
    scene.AddBox(cat, {1.0f, 1.0f}, true);
    scene.AddCircle(cat, 0.5f);
    scene.AddProbe(cat, "Cat");
    scene.RunSteps(2);
    EXPECT_TRUE(scene.TakeLog().empty());
}

TEST(EnginePhysicsTriggers, DisablingEndsItsOverlapsAtTheNextStep) {
    const struct {
        const char* Case;
        std::function<void(PawAndTray&, bool)> SetEnabled;
        // With a collider disabled both objects are still active and both hear the end. With the
        // paw's whole object inactive, its own probe hears nothing and only the tray's line
        // remains.
        Log Ended;
    } cases[] = {
        {"the paw's trigger",
         [](PawAndTray& s, bool on) { s.PawCollider->SetEnabled(on); },
         {"Tray: End Paw", "Paw: End Tray"}},
        {"the paw's object",
         [](PawAndTray& s, bool on) { s.Paw.SetActive(on); },
         {"Tray: End Paw"}},
        {"the tray's collider",
         [](PawAndTray& s, bool on) { s.TrayCollider->SetEnabled(on); },
         {"Tray: End Paw", "Paw: End Tray"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        PawAndTray scene;
        scene.PutPawOnTray();

        c.SetEnabled(scene, false);
        // Disabling reports nothing by itself; the end waits for the next step.
        EXPECT_TRUE(scene.TakeLog().empty());
        scene.RunSteps(1);
        EXPECT_EQ(scene.TakeLog(), c.Ended);
        scene.RunSteps(2);
        EXPECT_TRUE(scene.TakeLog().empty());

        // Enabling starts a new overlap, so Begin comes again although nothing moved.
        c.SetEnabled(scene, true);
        scene.RunSteps(1);
        EXPECT_EQ(scene.TakeLog(), kPawMetTray);
    }
}

TEST(EnginePhysicsTriggers, ASideMovedWhileDisabledIsTestedWhereItStandsWhenEnabled) {
    const struct {
        const char* Case;
        Vector2 From;
        Vector2 To;
        Log Reported;
    } cases[] = {
        {"moved off the tray", PawAndTray::kInside, PawAndTray::kOutside, {}},
        {"moved onto the tray", PawAndTray::kOutside, PawAndTray::kInside, kPawMetTray},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        PawAndTray scene;
        scene.MovePaw(c.From);
        scene.RunSteps(1);
        // The move happens while the collider is off and steps go by, so on enabling it must be
        // tested at its present place and not where it was last seen.
        scene.PawCollider->SetEnabled(false);
        scene.RunSteps(1);
        scene.MovePaw(c.To);
        scene.RunSteps(2);
        // Throws away the reports of the first position and of the disabling, leaving only what
        // enabling causes.
        scene.TakeLog();

        scene.PawCollider->SetEnabled(true);
        scene.RunSteps(1);
        EXPECT_EQ(scene.TakeLog(), c.Reported);
    }
}

TEST(EnginePhysicsTriggers, DestroyingTheOtherSideEndsOnceAndNothingFollows) {
    const struct {
        const char* Case;
        // Run by the paw's probe as it hears the step's stay report; the destruction then
        // happens at the end of that frame, before the next step.
        std::function<void(PawAndTray&, Collider2D& tray)> OnStay;
        // Run between frames instead.
        std::function<void(PawAndTray&)> BetweenFrames;
        // A destroyed object does not hear the end of its own overlap, so only the paw's line
        // appears. When just the collider is destroyed, the tray object and its probe live on and
        // both sides hear it. Disabling before destroying must not produce a second end.
        Log Expected;
    } cases[] = {
        {"object destroyed between frames",
         {},
         [](PawAndTray& s) { s.World.Destroy(s.Tray); },
         {"Paw: End Tray"}},
        {"object destroyed during a report",
         [](PawAndTray& s, Collider2D& tray) { s.World.Destroy(tray.GetGameObject()); },
         {},
         {"Tray: Stay Paw", "Paw: Stay Tray", "Paw: End Tray"}},
        {"collider disabled, then its object destroyed",
         [](PawAndTray& s, Collider2D& tray) {
             tray.SetEnabled(false);
             s.World.Destroy(tray.GetGameObject());
         },
         {},
         {"Tray: Stay Paw", "Paw: Stay Tray", "Paw: End Tray"}},
        {"only the collider destroyed",
         [](PawAndTray& s, Collider2D& tray) { s.World.Destroy(tray); },
         {},
         {"Tray: Stay Paw", "Paw: Stay Tray", "Tray: End Paw", "Paw: End Tray"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        PawAndTray scene;
        scene.PutPawOnTray();
        if (c.OnStay) {
            // Set only after the paw is on the tray, so the Stay of that first step does not run
            // it.
            scene.PawProbe->Then = [&](const std::string& kind, Collider2D& other) {
                if (kind == "Stay") {
                    c.OnStay(scene, other);
                }
            };
        } else {
            c.BetweenFrames(scene);
        }

        scene.RunSteps(1);
        EXPECT_EQ(scene.TakeLog(), c.Expected);
        // The end belongs to the step above; these further steps would reveal a repeated End or a
        // Stay from the destroyed side.
        scene.RunSteps(3);
        EXPECT_TRUE(scene.TakeLog().empty());
    }
}

TEST(EnginePhysicsTriggers, ReportsReachEveryEnabledComponentOnBothObjectsInExecutionOrder) {
    PawAndTray scene;
    // Added after the tray's first probe but ordered at -1, so it must hear each report before it.
    // The order counts within one object: the tray's probes all come before the paw's, whatever
    // their numbers.
    TriggerProbe& early = scene.AddProbe(scene.Tray, "TrayEarly", -1);
    scene.AddProbe(scene.Paw, "PawOff").SetEnabled(false);
    TriggerProbe& late = scene.AddProbe(scene.Paw, "PawLate", 5);
    scene.World.Destroy(scene.AddProbe(scene.Paw, "PawGone"));
    // A child of the tray without a collider of its own: reports go to the tray's components and
    // not down to its children, so this probe must stay silent.
    GameObject& child = scene.AddObject("TrayChild", {0.0f, 0.0f});
    child.GetTransform().SetParent(&scene.Tray.GetTransform());
    scene.AddProbe(child, "TrayChild");

    scene.MovePaw(PawAndTray::kInside);
    scene.RunSteps(1);
    EXPECT_EQ(scene.TakeLog(), (Log{"TrayEarly: Begin Paw", "Tray: Begin Paw", "Paw: Begin Tray",
                                    "PawLate: Begin Tray", "TrayEarly: Stay Paw", "Tray: Stay Paw",
                                    "Paw: Stay Tray", "PawLate: Stay Tray"}));

    // A receiver disabled by an earlier one in the same report hears nothing more.
    early.Then = [&](const std::string& kind, Collider2D&) {
        // The tray's side is told first, so the paw's late probe is switched off while its turn in
        // this same report is still to come.
        if (kind == "Stay") {
            late.SetEnabled(false);
        }
    };
    scene.RunSteps(1);
    EXPECT_EQ(scene.TakeLog(), (Log{"TrayEarly: Stay Paw", "Tray: Stay Paw", "Paw: Stay Tray"}));
}

// Nothing moves, so only stays are reported: who hears them must still follow components coming,
// going and waking, including one a hook adds for the next overlap of the same step.
TEST(EnginePhysicsTriggers, StaysOfASettledOverlapReachTheReceiversOfTheMoment) {
    PawAndTray scene;
    // Gives the paw a second overlap, reported after the tray's. The cup has no probe, and neither
    // cup nor tray is a trigger, so they report nothing between them.
    GameObject& cup = scene.AddObject("Cup", {0.5f, 0.0f});
    scene.AddBox(cup, {0.2f, 0.2f});
    scene.MovePaw(PawAndTray::kInside);
    scene.RunSteps(1);
    scene.TakeLog();
    scene.RunSteps(1);
    EXPECT_EQ(scene.TakeLog(), (Log{"Tray: Stay Paw", "Paw: Stay Tray", "Paw: Stay Cup"}));

    // Comes first within each overlap, but the overlaps stay separate: both of the paw's probes
    // hear the tray before either hears the cup.
    TriggerProbe& early = scene.AddProbe(scene.Paw, "PawEarly", -1);
    scene.World.Destroy(*scene.TrayProbe);
    scene.RunSteps(1);
    EXPECT_EQ(scene.TakeLog(), (Log{"PawEarly: Stay Tray", "Paw: Stay Tray", "PawEarly: Stay Cup",
                                    "Paw: Stay Cup"}));

    early.SetEnabled(false);
    TriggerProbe* added = nullptr;
    scene.PawProbe->Then = [&](const std::string&, Collider2D& other) {
        // Adds one probe, during the tray's report. The new probe misses that report but must
        // already hear the cup's, later in the same step.
        if (!added && other.GetGameObject().Name() == "Tray") {
            added = &scene.AddProbe(scene.Paw, "PawAdded");
        }
    };
    scene.RunSteps(1);
    EXPECT_EQ(scene.TakeLog(), (Log{"Paw: Stay Tray", "Paw: Stay Cup", "PawAdded: Stay Cup"}));

    // Enabled again, it returns to its place ahead of the others, and the added probe now hears
    // both overlaps.
    early.SetEnabled(true);
    scene.RunSteps(1);
    EXPECT_EQ(scene.TakeLog(), (Log{"PawEarly: Stay Tray", "Paw: Stay Tray", "PawAdded: Stay Tray",
                                    "PawEarly: Stay Cup", "Paw: Stay Cup", "PawAdded: Stay Cup"}));
}

}  // namespace
}  // namespace engine::testing
