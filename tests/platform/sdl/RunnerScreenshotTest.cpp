/*
 * Runs the game headless through RunGame with different screenshot options and judges it from
 * outside: by exit status, by error lines and by the PNG it leaves. One test follows a good run up
 * to the pixels of the picture. The other two cover options refused at once and screenshots that
 * fail later, both of which end with status 2. Files go to scratch directories from FreshTempDir.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/support/GameRun.h"

namespace sneaky::testing {
namespace {

// Rows are stepped by pitch, since a surface may pad them. Only BytesPerPixel bytes are copied, so
// a 3-byte pixel does not pick up its neighbour. The result is in the surface's own format and can
// be compared only with pixels of the same picture; x and y must lie inside it.
Uint32 PixelAt(SDL_Surface& picture, int x, int y) {
    const auto* row = static_cast<const Uint8*>(picture.pixels) + y * picture.pitch;
    Uint32 pixel = 0;
    SDL_memcpy(&pixel, row + x * picture.format->BytesPerPixel, picture.format->BytesPerPixel);
    return pixel;
}

TEST(RunnerScreenshot, AHeadlessRunWritesThePngOfTheFrameAtTheGivenTime) {
    const auto file = FreshTempDir("screenshot") / "frame.png";
    const RunResult result =
        RunGame("--headless --scene 1 --seconds 1 --screenshot " + file.string() + " --at 0.5");
    ASSERT_EQ(result.ExitStatus, 0);
    // Half a second is frame 30, so the run steps 60 frames for each second of game time.
    EXPECT_NE(std::find(result.ErrorLines.begin(), result.ErrorLines.end(),
                        "[f30 t0.500] Screenshot written to " + file.string()),
              result.ErrorLines.end());

    SDL_Surface* picture = IMG_Load(file.string().c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 1280);
    EXPECT_EQ(picture->h, 720);
    std::set<Uint32> colours;
    // Every 40th pixel each way gives 32 x 18 = 576 samples, enough to tell a drawn scene from a
    // blank one.
    for (int y = 0; y < picture->h; y += 40) {
        for (int x = 0; x < picture->w; x += 40) {
            colours.insert(PixelAt(*picture, x, y));
        }
    }
    EXPECT_GT(colours.size(), 20u) << "a drawn classroom has many colours";
    SDL_FreeSurface(picture);
}

TEST(RunnerScreenshot, BadScreenshotOptionsGiveOneLineAndStatusTwo) {
    const auto file = (FreshTempDir("bad-screenshot") / "frame.png").string();
    const struct {
        const char* Why;
        std::string Arguments;
    } cases[] = {
        {"--at without --screenshot", "--headless --frames 1 --at 1"},
        {"--screenshot without --at", "--headless --frames 1 --screenshot " + file},
        {"--screenshot without a file", "--headless --frames 1 --at 1 --screenshot"},
        {"negative --at", "--headless --frames 1 --screenshot " + file + " --at -1"},
        {"--at not a number", "--headless --frames 1 --screenshot " + file + " --at soon"},
        {"--fullscreen headless", "--headless --frames 1 --fullscreen"},
    };
    for (const auto& testCase : cases) {
        const RunResult result = RunGame(testCase.Arguments);
        EXPECT_EQ(result.ExitStatus, 2) << testCase.Why;
        // front() needs an element, so the count is asserted before the text is looked at.
        ASSERT_EQ(result.ErrorLines.size(), 1u) << testCase.Why;
        // rfind from position 0 can match only at the start, so this asks whether the line begins
        // with the prefix.
        EXPECT_EQ(result.ErrorLines.front().rfind("sneaky-snack: ", 0), 0u) << testCase.Why;
    }
}

TEST(RunnerScreenshot, AScreenshotThatCannotBeTakenEndsTheRunWithStatusTwo) {
    const auto scratch = FreshTempDir("failed-screenshot");
    // Ten frames are about 0.17 s, far short of 5 s. In the second case time 0 is reached, but the
    // directory "none" was never made, so it is the write that fails.
    const struct {
        const char* Why;
        std::string Arguments;
        const char* Says;
    } cases[] = {
        {"the run ends first",
         "--headless --frames 10 --screenshot " + (scratch / "late.png").string() + " --at 5",
         "before --at 5.000; no screenshot written"},
        {"the file cannot be written",
         "--headless --frames 10 --screenshot " + (scratch / "none" / "x.png").string() + " --at 0",
         "cannot write"},
    };
    for (const auto& testCase : cases) {
        const RunResult result = RunGame(testCase.Arguments);
        EXPECT_EQ(result.ExitStatus, 2) << testCase.Why;
        ASSERT_FALSE(result.ErrorLines.empty()) << testCase.Why;
        // Other lines may come first; the reason for the failure has to be the last one.
        const std::string& last = result.ErrorLines.back();
        EXPECT_EQ(last.rfind("sneaky-snack: ", 0), 0u) << testCase.Why;
        EXPECT_NE(last.find(testCase.Says), std::string::npos) << last;
    }
    EXPECT_FALSE(std::filesystem::exists(scratch / "late.png"));
}

}  // namespace
}  // namespace sneaky::testing
