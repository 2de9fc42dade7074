#include <gtest/gtest.h>

#include <string>

#include "tests/support/GameRun.h"

namespace sneaky::testing {
namespace {

// Without any display SDL would fall back to a video driver without a screen, and the game
// would run in a window nobody sees.
TEST(RunnerWindow, WithoutADisplayItSaysSoAndStops) {
    const std::string unsetDisplays =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER timeout 60 ";
    std::string command = unsetDisplays + SNEAKY_RUNNER_PATH + " --data-dir " +
                          FreshTempDir("no-display").string() + " 2>&1 >/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        output += buffer;
    }
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(output.find("sneaky-snack: cannot open a window: no display"), std::string::npos)
        << output;
}

}  // namespace
}  // namespace sneaky::testing
