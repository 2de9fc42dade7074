/*
 * Follows a log line from its stamp to its listeners. A line carries the frame and game time of
 * the world it was logged in, is formatted from those, and reaches the captures attached to that
 * world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/LogSink.h"
#include "engine/World.h"
#include "tests/support/TestWorld.h"

namespace {

using sneaky::testing::LogCapture;
using sneaky::testing::TestWorld;

TEST(EngineLog, FormatStampsTheFrameAndTheGameTimeToThreeDecimals) {
    struct Case {
        engine::LogLine Line;
        const char* Formatted;
    };
    // 301 frames at 60 a second are 5.01666 s, which rounds to 5.017. An empty text still leaves
    // the space after the bracket.
    const Case cases[] = {
        {{301, 301.0 / 60.0, "THIRSTY OR HUNGRY"}, "[f301 t5.017] THIRSTY OR HUNGRY"},
        {{1, 0.0, ""}, "[f1 t0.000] "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::FormatLogLine(c.Line), c.Formatted);
    }
}

TEST(EngineLog, LinesAreStampedWithTheCurrentFrameAndGameTime) {
    TestWorld test;
    test.Step(301);
    engine::Log("THIRSTY OR HUNGRY");
    ASSERT_FALSE(test.Log().Lines().empty());
    const engine::LogLine& line = test.Log().Lines().back();
    EXPECT_EQ(line.Frame, 301);
    EXPECT_EQ(engine::FormatLogLine(line), "[f301 t5.017] THIRSTY OR HUNGRY");
}

TEST(EngineLog, EveryListenerGetsEveryLineUntilRemoved) {
    TestWorld test;
    engine::World& world = test.World();
    std::vector<std::string> early;
    {
        LogCapture extra(world.GetLog());
        world.Log("one");
        // Copied inside the block, because the capture stops listening and is gone at the closing
        // brace, before "two" is logged.
        early = extra.Texts();
    }
    world.Log("two");
    EXPECT_EQ(early, (std::vector<std::string>{"one"}));
    EXPECT_EQ(test.Log().Texts(), (std::vector<std::string>{"one", "two"}));
}

TEST(EngineLog, FreeLogWritesToTheNewestWorld) {
    // Construction order matters here: the free function picks the world made last.
    TestWorld older;
    TestWorld newer;
    engine::Log("hello");
    EXPECT_TRUE(older.Log().Texts().empty());
    EXPECT_EQ(newer.Log().Texts(), (std::vector<std::string>{"hello"}));
}

}  // namespace
