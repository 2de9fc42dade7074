/*
 * Clicks a canvas button through a test pointer and checks who gets each press: the button's
 * handlers or the paw, a pair of input actions bound to the same mouse button. Both sides append
 * to one `calls` list, so a single comparison shows who ran, in what order, and that the other
 * stayed quiet. The fixture builds the scene and steps one frame; tests then press, step and read
 * the list. Further tests cover handler order with destroyed receivers, and the sink and sound of
 * a held button.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/InputActionAsset.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "tests/engine/CanvasFixture.h"

namespace {

using Calls = std::vector<std::string>;

// Both actions listen to the same mouse button: the plain Press interaction fires as it goes down,
// behavior=1 as it comes up. A click the button does not take therefore gives the paw two calls,
// "paw press" then "paw release".
constexpr const char* kPawActions = R"json({
    "name": "Paw",
    "maps": [{"name": "Player",
              "actions": [{"name": "Press", "type": "Button"},
                          {"name": "Release", "type": "Button"}],
              "bindings": [
                  {"path": "<Mouse>/leftButton", "interactions": "Press", "action": "Press"},
                  {"path": "<Mouse>/leftButton", "interactions": "Press(behavior=1)",
                   "action": "Release"}]}]
})json";

// The paw's press and release, counted, beside a 200 x 80 button at (100, 100) with a label.
class EngineButton : public ::testing::Test, public sneaky::testing::CanvasFixture {
public:
    EngineButton() {
        paw->Enable();
        paw->FindAction("Press", true)->Performed.Subscribe(*this, &EngineButton::PawPressed);
        paw->FindAction("Release", true)->Performed.Subscribe(*this, &EngineButton::PawReleased);
        button.OnClick(*receiver, &sneaky::testing::CallLog::First);
        // The label covers the whole button, so a press at (150, 120) lands where both lie and the
        // button still has to take it.
        auto& label = Widget("Label", {0, 0, 200, 80}, &buttonObject);
        label.AddComponent<engine::Text>().Value = "Pause";
        // One frame runs with the finished scene, so a test's first press meets a world that has
        // already stepped.
        Step();
    }

    void PawPressed(const engine::InputAction::CallbackContext&) { calls.push_back("paw press"); }
    void PawReleased(const engine::InputAction::CallbackContext&) {
        calls.push_back("paw release");
    }

    // Members are destroyed before the CanvasFixture base, so the asset and its subscriptions go
    // while `calls`, which the paw handlers write to, still exists.
    std::unique_ptr<engine::InputActionAsset> paw =
        std::make_unique<engine::InputActionAsset>(kPawActions);
    engine::GameObject& buttonObject = Widget("PauseButton", {100, 100, 200, 80});
    engine::Button& button = buttonObject.AddComponent<engine::Button>();
};

TEST_F(EngineButton, APressOnAVisibleButtonIsTheButtonsAlone) {
    ClickAt({150, 120});
    EXPECT_EQ(calls, (Calls{"first"}));
}

// Each case spoils one condition for the button taking a press. The button spans x 100 to 300, so
// x = 99 misses it by one unit; the other cases press inside it at (150, 120) but switch something
// off first.
TEST_F(EngineButton, PressesThatDoNotLandOnAVisibleInteractableButtonReachThePaw) {
    const struct {
        const char* Why;
        std::function<void(EngineButton&)> Arrange;
        engine::Vector2 At;
    } cases[] = {
        {"beside it", [](EngineButton&) {}, {99, 120}},
        {"not interactable", [](EngineButton& t) { t.button.Interactable = false; }, {150, 120}},
        {"its object hidden", [](EngineButton& t) { t.buttonObject.SetActive(false); }, {150, 120}},
        {"its canvas hidden", [](EngineButton& t) { t.canvasObject.SetActive(false); }, {150, 120}},
        {"button disabled", [](EngineButton& t) { t.button.SetEnabled(false); }, {150, 120}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Why);
        c.Arrange(*this);
        // The list keeps growing over the whole test, so without this each case would also see the
        // calls of the cases before it.
        calls.clear();
        ClickAt(c.At);
        EXPECT_EQ(calls, (Calls{"paw press", "paw release"}));
        // Undoes whatever the case switched off. Without all four resets a later case could pass
        // because of an earlier one's change.
        button.Interactable = true;
        buttonObject.SetActive(true);
        canvasObject.SetActive(true);
        button.SetEnabled(true);
    }
}

// The release of a press the button took is the button's too: moved off, it clicks nothing.
TEST_F(EngineButton, APressReleasedElsewhereClicksNothingAndStaysFromThePaw) {
    PressAt({150, 120});
    Step();
    EXPECT_TRUE(button.IsPressed());
    // Looks are compared by address: CurrentLook returns a reference to one of the button's own
    // look members, so this tells which one is chosen even if two hold equal values.
    EXPECT_EQ(&button.CurrentLook(), &button.Pressed);
    pointer.MoveToScreen(ToScreen({600, 600}));
    pointer.Up();
    Step();
    // An empty list rules out two things at once: the button's click, and a "paw release" for a
    // press the paw never got.
    EXPECT_EQ(calls, Calls{});
    EXPECT_EQ(&button.CurrentLook(), &button.Normal);
    // No frame is stepped here, so the look has to follow Interactable as soon as it changes.
    button.Interactable = false;
    EXPECT_EQ(&button.CurrentLook(), &button.Disabled);
}

TEST_F(EngineButton, AButtonOverAnotherTakesThePressAndABackdropSwallowsIt) {
    // Spans x 120 to 170 and y 110 to 160, wholly inside the first button, so (130, 120) lies on
    // both. It is created later and so takes the press.
    auto& over = Widget("Over", {120, 110, 50, 50}).AddComponent<engine::Button>();
    over.OnClick(*receiver, &sneaky::testing::CallLog::Second);
    ClickAt({130, 120});
    EXPECT_EQ(calls, (Calls{"second"}));

    calls.clear();
    // Covers the full canvas and has no handler. Being a raycast target is enough to keep presses
    // from the buttons under it and, at (900, 600) where there is no button, from the paw.
    Widget("Backdrop", {0, 0, 1280, 720}).AddComponent<engine::Image>().RaycastTarget = true;
    ClickAt({130, 120});
    ClickAt({900, 600});
    EXPECT_EQ(calls, Calls{});
}

TEST_F(EngineButton, AButtonScrolledOutOfItsViewportLetsThePressThrough) {
    auto& viewport = Widget("Viewport", {500, 100, 300, 100});
    viewport.AddComponent<engine::ScrollView>();
    // The row's y is relative to the viewport, so on the canvas it spans y 250 to 300 while the
    // viewport ends at 200. The click at y 260 is inside the row's rectangle but outside the
    // visible area.
    auto& row = Widget("Row", {0, 150, 300, 50}, &viewport);  // above the viewport's top
    row.AddComponent<engine::Button>().OnClick(*receiver, &sneaky::testing::CallLog::Second);
    ClickAt({600, 260});
    EXPECT_EQ(calls, (Calls{"paw press", "paw release"}));
}

// Binds six handlers over two receivers and calls Click directly, with no pointer involved. After
// the destroys, a binding is skipped if its receiver is gone or if its argument was bound by
// reference and is gone; an argument bound as a pointer arrives as null instead, giving "maybe
// nothing".
TEST(EngineButtonHandlers, RunInBindingOrderSkippingDestroyedReceiversAndArguments) {
    sneaky::testing::CanvasFixture ui;
    using sneaky::testing::CallLog;
    auto& other = ui.world.CreateObject("Other").AddComponent<CallLog>();
    // Shares the fixture's list, so the order between the two receivers shows.
    other.Calls = &ui.calls;
    auto& panel = ui.world.CreateObject("ShopPanel");
    auto& button = ui.Widget("OpenShop", {0, 0, 10, 10}).AddComponent<engine::Button>();
    button.OnClick(*ui.receiver, &CallLog::Second);
    button.OnClick(other, &CallLog::First);
    button.OnClick(*ui.receiver, &CallLog::Open, panel);
    button.OnClick(*ui.receiver, &CallLog::Maybe, &panel);
    button.OnClick(*ui.receiver, &CallLog::Count, 3);
    button.OnClick(*ui.receiver, &CallLog::First);
    ui.Step();
    button.Click();
    EXPECT_EQ(ui.calls,
              (Calls{"second", "first", "open ShopPanel", "maybe ShopPanel", "count 3", "first"}));

    ui.calls.clear();
    ui.world.Destroy(other.GetGameObject());
    ui.world.Destroy(panel);
    // No frame runs between the destroys and this click, so the bindings must notice a destroyed
    // object at once, not after its teardown.
    button.Click();
    EXPECT_EQ(ui.calls, (Calls{"second", "maybe nothing", "count 3", "first"}));
}

}  // namespace

namespace {

// The areas the button and its label are drawn in now.
std::vector<engine::Rect> DrawnAreas(engine::World& world) {
    std::vector<engine::Rect> areas;
    for (const auto& item : world.Ui().VisibleItems()) {
        areas.push_back(item.Area);
    }
    return areas;
}

// Counts only start requests for the given clip. The device's request list is cumulative, so the
// expected numbers below are running totals, not counts per press.
std::size_t Starts(const platform::headless::HeadlessAudioDevice& audio, const std::string& clip) {
    return static_cast<std::size_t>(std::ranges::count_if(audio.Requests(), [&](const auto& r) {
        return r.Clip == clip &&
               r.RequestKind == platform::headless::HeadlessAudioDevice::Request::Kind::Start;
    }));
}

}  // namespace

TEST_F(EngineButton, AHeldButtonSinksWithItsLabelAndEveryPressClicks) {
    auto& output = world.CreateObject("Click").AddComponent<engine::AudioSource>();
    output.Clip = std::make_shared<engine::AudioClip>(engine::AudioClip::Silent("click", 0.1f));
    button.PressSound = output;
    button.PressedSink = 4.0f;
    // Taken before the press, as the reference for both the sunk and the restored position.
    const std::vector<engine::Rect> rest = DrawnAreas(world);

    PressAt({150, 120});
    Step();
    EXPECT_EQ(Starts(audio, "click"), 1u) << "the click sounds as the press lands";
    std::vector<engine::Rect> held = DrawnAreas(world);
    // One area for the button and one for the label. The loop indexes by this size, so a wrong
    // count ends the test here.
    ASSERT_EQ(held.size(), 2u);
    for (std::size_t i = 0; i < held.size(); ++i) {
        EXPECT_EQ(held[i].x, rest[i].x);
        // Canvas y grows upwards, so sinking by 4 lowers y: an area resting at y = 100 would be
        // drawn at 96.
        EXPECT_EQ(held[i].y, rest[i].y - 4.0f) << "the button and its label sink together";
    }
    pointer.Up();
    Step();
    EXPECT_EQ(DrawnAreas(world), rest);
    EXPECT_EQ(calls, (Calls{"first"}));

    world.Ui().Click(button);
    EXPECT_EQ(Starts(audio, "click"), 2u) << "a scripted click sounds too";
    // Tries both routes, the scripted click and the pointer; the total must stay at 2.
    button.Interactable = false;
    world.Ui().Click(button);
    ClickAt({150, 120});
    EXPECT_EQ(Starts(audio, "click"), 2u) << "a button that cannot be pressed is silent";
}
