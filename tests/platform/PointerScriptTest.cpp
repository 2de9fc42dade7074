/*
 * Checks how the text of a pointer script becomes a list of timed lines, and how bad text is
 * refused. Parse takes the text and a file name used in messages, while Load reads the text from
 * disk and uses the path as that name. Failures arrive as PointerScriptError, whose message starts
 * with the file and, for a parse error, the line number.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/headless/PointerScript.h"
#include "tests/support/TempDirectory.h"

namespace {

using platform::headless::PointerScript;
using platform::headless::PointerScriptError;
using Kind = platform::headless::PointerScriptLine::Kind;

TEST(HeadlessScriptedPointerScript, ParsesEveryActionAndSkipsCommentsAndBlankLines) {
    // The text mixes what a hand-written script may hold: a comment after an action, a Windows
    // line end, a tab as separator, a line of blanks and a last line without a line end.
    const PointerScript script = PointerScript::Parse(
        "# warm-up\n"
        "\n"
        "0 move 1.5 -2\n"
        "0.5 down @Paw   # grab it\r\n"
        "0.5\tup\n"
        "1 click StartStoryMode\n"
        "   \t\n"
        "2 down 3 4",
        "play.txt");
    EXPECT_EQ(script.FileName(), "play.txt");
    const auto& lines = script.Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].LineKind, Kind::Move);
    EXPECT_EQ(lines[0].Point, (engine::Vector2{1.5f, -2.0f}));
    EXPECT_EQ(lines[0].Number, 3);
    EXPECT_EQ(lines[1].LineKind, Kind::Down);
    EXPECT_EQ(lines[1].Target, "Paw");
    // The next line has the same time, which is allowed. Only a time that goes back is an error.
    EXPECT_EQ(lines[1].Time, 0.5);
    EXPECT_EQ(lines[2].LineKind, Kind::Up);
    EXPECT_EQ(lines[3].LineKind, Kind::Click);
    EXPECT_EQ(lines[3].Target, "StartStoryMode");
    EXPECT_EQ(lines[4].Time, 2.0);
    EXPECT_EQ(lines[4].Point, (engine::Vector2{3.0f, 4.0f}));
    EXPECT_TRUE(lines[4].Target.empty());
    EXPECT_EQ(lines[4].Number, 8);
}

TEST(HeadlessScriptedPointerScript, ParseErrorsNameTheFileAndLine) {
    const struct {
        const char* Text;
        const char* Message;
    } cases[] = {
        {"0 down 1 2\nsoon up", "s.txt:2: the time must be a number of seconds, 0 or more"},
        {"-1 up", "s.txt:1: the time must be a number"},
        {"nan up", "s.txt:1: the time must be a number"},
        {"1", "s.txt:1: expected an action after the time"},
        {"# fine\n1 jump",
         "s.txt:2: unknown action \"jump\" (expected down, move, up, click or type)"},
        {"1 down 1", "s.txt:1: down needs X Y or @NAME"},
        {"1 move 1 y", "s.txt:1: move needs X Y or @NAME, got \"1 y\""},
        {"1 down inf 0", "s.txt:1: down needs X Y or @NAME"},
        {"1 move @", "s.txt:1: move needs X Y or @NAME, got a lone \"@\""},
        {"1 down @Paw 2", "s.txt:1: down needs X Y or @NAME"},
        {"1 up 3", "s.txt:1: up takes nothing after it"},
        {"1 click   ", "s.txt:1: click needs the name of a button or input field"},
        {"1 type", "s.txt:1: type needs the text to type"},
        {"2 up\n\n1 up", "s.txt:3: the time goes back: 1 after line 1"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.Text);
        try {
            PointerScript::Parse(testCase.Text, "s.txt");
            // Reached only when Parse does not throw. Without it, a bad text that parses would
            // pass unnoticed.
            ADD_FAILURE() << "parsed without complaint";
        } catch (const PointerScriptError& error) {
            // rfind with position 0 can match only at the start, so this is a test for a prefix.
            EXPECT_EQ(std::string(error.what()).rfind(testCase.Message, 0), 0u) << error.what();
        }
    }
}

// A name or a text is the rest of the line, blanks included.
TEST(HeadlessScriptedPointerScript, ClickAndTypeTakeTheRestOfTheLine) {
    // A click name loses the blanks around it and the carriage return, but keeps those inside. A
    // typed text loses just the one separator after the action, so the second of two blanks
    // belongs to the text, and a # in it starts no comment.
    const PointerScript script = PointerScript::Parse(
        "1 click  Open Shop Button \r\n"
        "2 type Nguyễn  Vy # not a comment\n"
        "3 type  two leading\n"
        "4\ttype\t#tag\n",
        "s.txt");
    const auto& lines = script.Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].LineKind, Kind::Click);
    EXPECT_EQ(lines[0].Target, "Open Shop Button");
    EXPECT_EQ(lines[1].LineKind, Kind::Type);
    EXPECT_EQ(lines[1].Text, "Nguyễn  Vy # not a comment");
    EXPECT_EQ(lines[2].Text, " two leading");
    EXPECT_EQ(lines[3].Text, "#tag");
}

TEST(HeadlessScriptedPointerScript, LoadReadsTheFileOrNamesItWhenItCannot) {
    const sneaky::testing::TempDirectory directory;
    const auto path = directory.Path() / "script.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(path) << "0.25 up\n";
    const PointerScript script = PointerScript::Load(path);
    ASSERT_EQ(script.Lines().size(), 1u);
    EXPECT_EQ(script.FileName(), path.string());

    // Opening the stream creates the file, so this is a readable file with no lines, which is not
    // an error.
    std::ofstream(directory.Path() / "empty.txt").flush();
    EXPECT_TRUE(PointerScript::Load(directory.Path() / "empty.txt").Lines().empty());

    // The directory exists but has no text to read, so checking that the path exists would not be
    // enough to refuse it.
    for (const auto& unreadable : {directory.Path() / "none.txt", directory.Path()}) {
        SCOPED_TRACE(unreadable.string());
        try {
            PointerScript::Load(unreadable);
            ADD_FAILURE() << "loaded without complaint";
        } catch (const PointerScriptError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(unreadable.string() + ": cannot read", 0), 0u)
                << error.what();
        }
    }
}

}  // namespace
