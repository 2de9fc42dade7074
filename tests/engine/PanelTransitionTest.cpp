/*
 * Drives a panel transition through opening, closing and turning back, watching what is drawn and
 * what takes presses. Showing or hiding the panel object is the only trigger; the transition
 * notices it during a step, moves the box, fades the backdrop and keeps a closing panel drawn
 * until it has gone. Openness runs from 0 when closed to 1 when settled.
 */
#include "engine/PanelTransition.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Button.h"
#include "engine/Image.h"
#include "tests/engine/CanvasFixture.h"

namespace {

// A modal panel over the whole canvas: a backdrop at half opacity, a box with a button in it,
// and under the panel a button the panel covers.
class PanelTransitionTest : public ::testing::Test, public sneaky::testing::CanvasFixture {
public:
    PanelTransitionTest() {
        behind.OnClick(*receiver, &sneaky::testing::CallLog::First);
        backdrop.Color = {0.0f, 0.0f, 0.0f, 0.5f};
        backdrop.RaycastTarget = true;
        Widget("Close", {0, 0, 100, 50}, &box).AddComponent<engine::Button>();
        transition.Panel = panel;
        transition.Content = *box.GetComponent<engine::RectTransform>();
        transition.Backdrop = backdrop;
        // Hidden before the first step, so the transition first meets a closed panel and has no
        // closing to play.
        panel.SetActive(false);
        Step();
    }

    // The box rests at y 200; a smaller value means it is still on its way up.
    float BoxY() const { return box.GetComponent<engine::RectTransform>()->CanvasRect().y; }
    // Judges the whole panel by its backdrop, so it stays true while a hidden panel is still
    // fading.
    bool Drawn() {
        const auto items = world.Ui().VisibleItems();
        return std::ranges::any_of(items,
                                   [&](const auto& item) { return item.Widget == &backdrop; });
    }

    // Members are built in this order, and the later ones use the earlier: the backdrop and the
    // box need the panel. The button comes first, so the panel made after it lies over it.
    engine::Button& behind = Widget("Behind", {600, 300, 100, 50}).AddComponent<engine::Button>();
    engine::GameObject& panel = Widget("Panel", {0, 0, 1280, 720});
    engine::Image& backdrop = panel.AddComponent<engine::Image>();
    engine::GameObject& box = Widget("Box", {400, 200, 480, 320}, &panel);
    engine::PanelTransition& transition =
        world.CreateObject("Transitions").AddComponent<engine::PanelTransition>();
};

TEST_F(PanelTransitionTest, APanelRisesAndFadesInAndOutInRealTimeEvenWhileTimeIsFrozen) {
    EXPECT_FALSE(Drawn()) << "hidden from the start, it does not play out a closing";
    // Game time stands still from here on, so movement in the steps below can come only from real
    // time.
    world.GetTime().SetTimeScale(0.0f);

    panel.SetActive(true);
    Step();
    EXPECT_LT(BoxY(), 200.0f);
    EXPECT_GT(backdrop.Color.a, 0.0f);
    EXPECT_LT(backdrop.Color.a, 0.5f);
    const float lowFirst = BoxY();
    Step(2);
    EXPECT_GT(BoxY(), lowFirst) << "rising";
    // Makes ten steps since the panel was shown: 1 + 2 + 7.
    Step(7);
    EXPECT_FLOAT_EQ(BoxY(), 200.0f) << "settled after 0.15 s";
    EXPECT_FLOAT_EQ(backdrop.Color.a, 0.5f);
    EXPECT_FLOAT_EQ(transition.Openness(), 1.0f);

    panel.SetActive(false);
    Step();
    EXPECT_TRUE(Drawn()) << "a hidden panel is drawn as it goes";
    EXPECT_LT(BoxY(), 200.0f);
    for (const auto& item : world.Ui().VisibleItems()) {
        // While the panel goes, its backdrop and box button are still listed as drawn but must not
        // take presses; only the button underneath may.
        EXPECT_EQ(item.TakesPresses, item.Widget == &behind);
    }
    // Lies inside the covered button (x 600 to 700, y 300 to 350) and also inside the box, so an
    // open panel would have caught it.
    ClickAt({650, 320});
    EXPECT_EQ(calls, (std::vector<std::string>{"first"})) << "the going panel takes no press";
    Step(9);
    EXPECT_FALSE(Drawn());
    EXPECT_FLOAT_EQ(transition.Openness(), 0.0f);
}

// What a closed panel will show is known ahead, and only while it is closed: as it goes, it is
// among the drawn widgets instead.
TEST_F(PanelTransitionTest, AClosedPanelsWidgetsAreKnownAheadTakingNoPresses) {
    const auto widgets = [](const std::vector<engine::CanvasItem>& items) {
        std::vector<const engine::Component*> found;
        for (const auto& item : items) {
            EXPECT_FALSE(item.TakesPresses);
            found.push_back(item.Widget);
        }
        return found;
    };
    auto* close = box.GetTransform().Children().front()->Owner().GetComponent<engine::Button>();
    // The backdrop is listed before the button that lies on it.
    EXPECT_EQ(widgets(world.Ui().HiddenItems()),
              (std::vector<const engine::Component*>{&backdrop, close}));
    close->SetEnabled(false);
    EXPECT_EQ(widgets(world.Ui().HiddenItems()), (std::vector<const engine::Component*>{&backdrop}))
        << "a disabled widget is not drawn when shown either";

    panel.SetActive(true);
    Step(12);
    EXPECT_TRUE(world.Ui().HiddenItems().empty());
    panel.SetActive(false);
    Step();
    EXPECT_TRUE(world.Ui().HiddenItems().empty()) << "drawn as it goes";
    Step(12);
    // Only the backdrop is left, as the button was disabled above and never enabled again.
    EXPECT_EQ(world.Ui().HiddenItems().size(), 1u);
}

TEST_F(PanelTransitionTest, APanelShownAgainWhileItGoesTurnsBackAndTakesPressesAtOnce) {
    panel.SetActive(true);
    Step(12);
    panel.SetActive(false);
    Step(3);
    // Taken partway through closing. Being larger one step later shows that the panel turns back
    // from where it was and neither finishes closing nor starts again from 0.
    const float openness = transition.Openness();
    panel.SetActive(true);
    Step();
    EXPECT_GT(transition.Openness(), openness);
    ClickAt({650, 320});
    EXPECT_TRUE(calls.empty()) << "the backdrop of a shown panel takes the press";
}

}  // namespace
