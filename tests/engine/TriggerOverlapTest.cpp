#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/Collider2D.h"
#include "engine/Rigidbody2D.h"
#include "tests/engine/PhysicsScene.h"

namespace engine::testing {
namespace {

using Log = std::vector<std::string>;

// A static trigger area at the origin with a probe, and one more box with a probe.
class AreaAndBox : public PhysicsScene {
public:
    AreaAndBox(Vector2 boxPosition, Vector2 boxSize) {
        AddBox(Area, {1.0f, 1.0f}, true);
        AddProbe(Area, "Area");
        Box = &AddBox(PlaceBox(boxPosition), boxSize);
    }

    GameObject& PlaceBox(Vector2 position) {
        GameObject& box = AddObject("Box", position);
        AddProbe(box, "Box");
        return box;
    }

    GameObject& Area = AddObject("Area", {0.0f, 0.0f});
    BoxCollider2D* Box = nullptr;
};

TEST(EnginePhysicsOverlapTests, ShapesCloseToTheEdgeAreDecidedByTheExactTest) {
    // Box2D counts polygons whose skins (one centimetre each) touch as overlapping.
    const struct {
        const char* Case;
        float Gap;
        bool Reported;
    } cases[] = {
        {"overlapping a little", -0.01f, true},
        {"edges touch", 0.0f, true},
        {"apart by less than the two skins", 0.015f, true},
        {"apart by more than the two skins", 0.03f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        AreaAndBox scene({1.0f + c.Gap, 0.0f}, {1.0f, 1.0f});
        scene.RunSteps(1);
        EXPECT_EQ(scene.TakeLog(), c.Reported ? (Log{"Area: Begin Box", "Box: Begin Area",
                                                     "Area: Stay Box", "Box: Stay Area"})
                                              : Log{});
    }
}

TEST(EnginePhysicsOverlapTests, AShapeMadeWhereAnotherWentIsTestedAfresh) {
    // Wide enough to reach into the area from where it stands. Its successor, made in the same
    // place as it leaves (so it may well get the same Box2D shape), stops 5 cm short: a
    // broad-phase candidate that the exact test turns down.
    AreaAndBox scene({1.2f, 0.0f}, {2.0f, 1.0f});
    scene.RunSteps(2);
    scene.TakeLog();

    scene.Box->SetEnabled(false);
    scene.AddBox(scene.PlaceBox({1.2f, 0.0f}), {1.3f, 0.5f});
    scene.RunSteps(2);
    EXPECT_EQ(scene.TakeLog(), (Log{"Area: End Box", "Box: End Area"}));
}

TEST(EnginePhysicsOverlapTests, ABodyFallingThroughATriggerBeginsStaysAndEnds) {
    PhysicsScene scene;
    GameObject& area = scene.AddObject("Area", {0.0f, 0.0f});
    scene.AddBox(area, {1.0f, 0.2f}, true);
    scene.AddProbe(area, "Area");
    GameObject& crumb = scene.AddObject("Crumb", {0.0f, 0.5f});
    scene.AddBody(crumb, RigidbodyType2D::Dynamic);
    scene.AddCircle(crumb, 0.1f);

    scene.RunSeconds(1.0f);
    Log log = scene.TakeLog();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log.front(), "Area: Begin Crumb");
    EXPECT_EQ(log[1], "Area: Stay Crumb");
    EXPECT_EQ(log.back(), "Area: End Crumb");
    EXPECT_EQ(std::count(log.begin(), log.end(), "Area: Stay Crumb"),
              static_cast<std::ptrdiff_t>(log.size() - 2));
}

}  // namespace
}  // namespace engine::testing
