#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "platform/sdl/RendererProbe.h"
#include "tests/support/TempDirectory.h"

namespace {

bool HasGpuDevice() {
    std::error_code error;
    return !std::filesystem::is_empty("/dev/dri", error) && !error;
}

// Where there is no GPU everything rasterises in software: no child is asked and nothing is
// kept, so a start pays nothing for the question.
TEST(RendererProbe, WithoutAGpuDeviceAsksNothingAndKeepsNothing) {
    if (HasGpuDevice() || std::filesystem::exists("/dev/nvidiactl")) {
        GTEST_SKIP() << "this machine has a GPU device";
    }
    const sneaky::testing::TempDirectory data;
    platform::sdl::RendererProbe probe(data.Path());
    EXPECT_TRUE(probe.NoGpuDevice());
    EXPECT_EQ(probe.Answer(), "");
    EXPECT_EQ(probe.CacheFailure(), "");
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "Cache"));
}

}  // namespace
