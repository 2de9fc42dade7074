#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/ScrollView.h"
#include "engine/Scrollbar.h"
#include "engine/UiSystem.h"
#include "engine/VerticalLayout.h"
#include "tests/engine/CanvasFixture.h"

namespace {

using engine::Rect;

// A 300 x 200 viewport at (100, 100) holding ten 50-high rows 10 apart (590 high, 390 of it
// past the viewport), with a 20-wide bar beside it.
class EngineScrollView : public ::testing::Test, public sneaky::testing::CanvasFixture {
protected:
    EngineScrollView() {
        auto& content = world.CreateObject("Content", &viewportObject.GetTransform());
        auto& contentRect = content.AddComponent<engine::RectTransform>();
        contentRect.AnchorMin = {0, 1};
        contentRect.AnchorMax = {1, 1};
        contentRect.SizeDelta = {0, 0};
        layout = &content.AddComponent<engine::VerticalLayout>();
        layout->Spacing = 10;
        for (int i = 0; i < 10; ++i) {
            auto& row = Widget("Row" + std::to_string(i), {0, 0, 300, 50}, &content);
            rows.push_back(&row);
            auto& button = row.AddComponent<engine::Button>();
            button.OnClick(*receiver, &sneaky::testing::CallLog::Count, i);
        }
        view.Content = &contentRect;
        view.VerticalScrollbar = &bar;
        Step();
    }

    Rect RowRect(int i) const {
        return rows[i]->GetComponent<engine::RectTransform>()->CanvasRect();
    }

    engine::GameObject& viewportObject = Widget("Viewport", {100, 100, 300, 200});
    engine::ScrollView& view = viewportObject.AddComponent<engine::ScrollView>();
    engine::Scrollbar& bar =
        Widget("Scrollbar", {400, 100, 20, 200}).AddComponent<engine::Scrollbar>();
    engine::VerticalLayout* layout = nullptr;
    std::vector<engine::GameObject*> rows;
};

TEST_F(EngineScrollView, TheLayoutStacksActiveRowsTopDownWithItsSpacing) {
    EXPECT_EQ(RowRect(0), (Rect{100, 250, 300, 50}));
    EXPECT_EQ(RowRect(1), (Rect{100, 190, 300, 50}));
    EXPECT_EQ(RowRect(9), (Rect{100, -290, 300, 50}));
    EXPECT_FLOAT_EQ(bar.Size, 200.0f / 590.0f);

    rows[1]->SetActive(false);
    layout->PaddingTop = 5;
    layout->PaddingLeft = 20;
    Step();
    EXPECT_EQ(RowRect(0), (Rect{120, 245, 280, 50}));
    EXPECT_EQ(RowRect(2), (Rect{120, 185, 280, 50}));
    EXPECT_FLOAT_EQ(view.Content->CanvasRect().height, 5 + 9 * 50 + 8 * 10);
}

TEST_F(EngineScrollView, TheBarsValueSlidesTheContentAndValueOneIsTheTop) {
    EXPECT_EQ(bar.Value(), 1.0f);
    bar.SetValue(0.0f);
    Step();
    EXPECT_EQ(RowRect(9), (Rect{100, 100, 300, 50}));  // the bottom row on the viewport's bottom
    EXPECT_EQ(bar.HandleRect().y, 100.0f);
    bar.SetValue(0.5f);
    Step();
    EXPECT_FLOAT_EQ(RowRect(0).Max().y, 300.0f + 195.0f);
    bar.SetValue(7.0f);
    EXPECT_EQ(bar.Value(), 1.0f);
}

TEST_F(EngineScrollView, WheelAndDragsMoveIt) {
    pointer.MoveToScreen(ToScreen({200, 200}));
    pointer.Wheel(-1);  // towards the user: further down the list
    Step();
    EXPECT_FLOAT_EQ(RowRect(0).Max().y, 300.0f + view.WheelStep);

    // The handle, grabbed at its middle, follows the pointer down to the track's bottom.
    const Rect handle = bar.HandleRect();
    PressAt(handle.Center());
    Step();
    pointer.MoveToScreen(ToScreen({410, 0}));
    Step();
    EXPECT_EQ(bar.Value(), 0.0f);
    pointer.Up();
    Step();

    // Dragging the content down by 100, from a row, shows 100 more of its top and clicks nothing.
    PressAt({380, 150});
    Step();
    pointer.MoveToScreen(ToScreen({380, 50}));
    Step();
    pointer.Up();
    Step();
    EXPECT_FLOAT_EQ(RowRect(9).y, 0.0f);
    EXPECT_TRUE(calls.empty());
}

// Only the rows inside the viewport show and take presses.
TEST_F(EngineScrollView, ItsContentIsClippedToTheViewport) {
    const std::vector<engine::CanvasItem> items = world.Ui().VisibleItems();
    int rowsSeen = 0;
    for (const engine::CanvasItem& item : items) {
        if (item.Widget->GetGameObject().Name().starts_with("Row")) {
            ++rowsSeen;
            EXPECT_EQ(item.Clip, (Rect{100, 100, 300, 200}));
        }
    }
    EXPECT_EQ(rowsSeen, 10);
    ClickAt({200, 90});   // row 3 lies here, below the viewport
    ClickAt({200, 130});  // row 2, inside it
    EXPECT_EQ(calls, (std::vector<std::string>{"count 2"}));
}

}  // namespace
