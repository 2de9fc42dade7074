/*
 * Checks how an engine::RectTransform turns anchors, pivot, size delta and anchored position into
 * a rectangle on the canvas, with y growing upwards. One test resizes the canvas under a single
 * panel and reads CanvasRect for the same five placements; the other nests rectangles to see which
 * ancestor a child resolves against. No frame is stepped between setting a field and reading the
 * result, so CanvasRect has to reflect the current values at once.
 */
#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "tests/engine/CanvasFixture.h"

namespace {

using engine::Rect;
using engine::Vector2;

struct Placement {
    const char* Why;
    Vector2 AnchorMin;
    Vector2 AnchorMax;
    Vector2 Pivot;
    Vector2 SizeDelta;
    Vector2 Position;
};

// The same placements on a 16:9 canvas and on a square one: a pinned panel keeps its distance
// from its corner, a stretched one keeps its margins.
TEST(EngineRectTransform, PlacementsFollowTheParentsShape) {
    // On each axis the size is the anchor span plus SizeDelta. The bottom strip on the 1280 wide
    // canvas is 1280 - 40 = 1240 wide, and its centred pivot at x 640 puts the left edge at 20.
    const Placement placements[] = {
        {"top-right corner, 10 in", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -10}},
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 200}, {0, 0}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {-40, 80}, {0, 20}},
        {"stretched, 20 margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}},
        {"left middle, pivot bottom-left", {0, 0.5f}, {0, 0.5f}, {0, 0}, {50, 60}, {5, 0}},
    };
    // Expected[i] belongs to placements[i], so both lists need the same order and the length the
    // loop below uses.
    const struct {
        Rect Canvas;
        Rect Expected[5];
    } shapes[] = {
        {{0, 0, 1280, 720},
         {{1070, 610, 200, 100},
          {490, 260, 300, 200},
          {20, 20, 1240, 80},
          {20, 20, 1240, 680},
          {5, 360, 50, 60}}},
        {{0, 0, 1000, 1000},
         {{790, 890, 200, 100},
          {350, 400, 300, 200},
          {20, 20, 960, 80},
          {20, 20, 960, 960},
          {5, 500, 50, 60}}},
    };
    sneaky::testing::CanvasFixture ui;
    auto& rect = *ui.Widget("Panel", {}).GetComponent<engine::RectTransform>();
    for (const auto& shape : shapes) {
        ui.canvas.Size = shape.Canvas.Size();
        for (int i = 0; i < 5; ++i) {
            const Placement& p = placements[i];
            SCOPED_TRACE(p.Why);
            rect.AnchorMin = p.AnchorMin;
            rect.AnchorMax = p.AnchorMax;
            rect.Pivot = p.Pivot;
            rect.SizeDelta = p.SizeDelta;
            rect.AnchoredPosition = p.Position;
            EXPECT_EQ(rect.CanvasRect(), shape.Expected[i]);
        }
    }
}

// A child places itself in its nearest ancestor with a rectangle, skipping plain objects.
TEST(EngineRectTransform, ChildrenResolveInsideTheirParentsRectangle) {
    sneaky::testing::CanvasFixture ui;
    auto& panel = ui.Widget("Panel", {100, 50, 400, 300});
    auto& group = ui.world.CreateObject("Group", &panel.GetTransform());
    auto& child =
        ui.world.CreateObject("Close", &group.GetTransform()).AddComponent<engine::RectTransform>();
    // Panel's top-right corner is (100 + 400, 50 + 300) = (500, 350), so a 40 by 40 child pinned
    // there by its own top-right corner starts at (460, 310).
    child.SetAnchor({1, 1});
    child.Pivot = {1, 1};
    child.SizeDelta = {40, 40};
    EXPECT_EQ(child.CanvasRect(), (Rect{460, 310, 40, 40}));
    auto& fill =
        ui.world.CreateObject("Fill", &panel.GetTransform()).AddComponent<engine::RectTransform>();
    fill.Stretch(10);
    EXPECT_EQ(fill.CanvasRect(), (Rect{110, 60, 380, 280}));
    // The height drops from 280 to 100 while the centre stays at (300, 200).
    fill.SetHeight(100);
    EXPECT_EQ(fill.CanvasRect().height, 100);
    EXPECT_EQ(fill.CanvasRect().Center(), (Rect{110, 60, 380, 280}).Center());
}

}  // namespace
