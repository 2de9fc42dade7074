/*
 * Exercises a text field from two sides: directly, through its own typing, erasing and setting
 * calls, and through the world's UI layer, which passes text to the field that has focus. The
 * first test runs a table of typed pieces against one reused field. The second follows focus as
 * clicks, a press elsewhere and hiding the object change it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/Utf8.h"
#include "tests/engine/CanvasFixture.h"

namespace {

TEST(EngineInputField, TypingKeepsWholeCodePointsWithinTheLimit) {
    const struct {
        const char* Why;
        int Limit;
        std::vector<std::string> Typed;  // "\b" is a backspace
        std::string Value;
    } cases[] = {
        {"plain", 0, {"Mi", "nh"}, "Minh"},
        {"limit cuts a long paste", 4, {"Nguyễn"}, "Nguy"},
        {"limit counts code points, not bytes", 3, {"Lê", "Vy"}, "LêV"},
        {"full field takes nothing more", 2, {"ab", "c"}, "ab"},
        {"backspace removes a whole accented letter", 0, {"Bảo", "\b", "\b"}, "B"},
        {"backspace removes a four-byte emoji", 0, {"a\xF0\x9F\x98\xBA", "\b"}, "a"},
        {"backspace on empty does nothing", 0, {"\b"}, ""},
        {"malformed bytes are dropped",
         0,
         {"a\xC3",
          "\xA9"
          "b",
          "\xED\xA0\x80z"},
         "abz"},
        {"a room freed by backspace is used", 2, {"xy", "\b", "é"}, "xé"},
    };
    sneaky::testing::CanvasFixture ui;
    auto& field = ui.Widget("NameField", {0, 0, 300, 60}).AddComponent<engine::InputField>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Why);
        // One field serves every case, so both its limit and its text are reset. A limit of 0
        // means no limit: the plain case keeps all four letters of "Minh" with it.
        field.CharacterLimit = 0;
        field.SetValue("");
        field.CharacterLimit = c.Limit;
        for (const std::string& typed : c.Typed) {
            if (typed == "\b") {
                field.Backspace();
            } else {
                field.Type(typed);
            }
        }
        EXPECT_EQ(field.Value(), c.Value);
        // The caret is a byte offset, unlike the limit: "LêV" is three code points for the limit
        // but puts the caret at 4, as ê takes two bytes.
        EXPECT_EQ(field.CaretPosition(), c.Value.size());
        // Halves of a character typed in separate calls are not joined: "a\xC3" then "\xA9b"
        // leaves "ab", not "aéb".
        EXPECT_EQ(engine::Utf8::Valid(field.Value()), field.Value());
    }
    // Setting a value obeys the limit as typing does.
    field.CharacterLimit = 3;
    field.SetValue("Trần Thị");
    EXPECT_EQ(field.Value(), "Trầ");
}

// Text goes to the field a click focused; a press elsewhere ends the editing.
TEST(EngineInputField, AClickFocusesItAndAPressElsewhereEndsTheEditing) {
    sneaky::testing::CanvasFixture ui;
    auto& field = ui.Widget("NameField", {100, 100, 300, 60}).AddComponent<engine::InputField>();
    field.OnValueChanged.Add(*ui.receiver, &sneaky::testing::CallLog::First);
    field.OnEndEdit.Add(*ui.receiver, &sneaky::testing::CallLog::Second);
    ui.Step();
    EXPECT_FALSE(ui.world.Ui().Type("lost"));

    ui.ClickAt({200, 130});
    EXPECT_TRUE(field.IsFocused());
    EXPECT_TRUE(ui.world.Ui().Type("Vy"));
    EXPECT_TRUE(ui.world.Ui().Backspace());
    EXPECT_EQ(field.Value(), "V");

    ui.ClickAt({700, 500});
    EXPECT_EQ(ui.world.Ui().FocusedField(), nullptr);
    // One "first" for the typed "Vy", which counts as a single change, one for the backspace, and
    // "second" when the press elsewhere ended the editing.
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"first", "first", "second"}));
    ui.calls.clear();

    ui.world.Ui().Click(field);
    auto& button = ui.Widget("OkButton", {0, 0, 50, 50}).AddComponent<engine::Button>();
    ui.world.Ui().Click(button);
    EXPECT_EQ(ui.world.Ui().FocusedField(), nullptr) << "a click on a button ends the editing";

    ui.world.Ui().Click(field);
    field.GetGameObject().SetActive(false);
    EXPECT_FALSE(ui.world.Ui().Type("hidden"));
    EXPECT_EQ(field.Value(), "V");
}

}  // namespace
