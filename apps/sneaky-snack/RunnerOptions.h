#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace apps {

/// Bad command-line input; the message is the one line the runner prints.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What the command line asked for.
struct RunnerOptions {
    bool Headless = false;
    /// Without --scene: 0, the menu.
    int Scene = 0;
    std::optional<double> Seconds;
    std::optional<long long> Frames;
    double FrameTime = 1.0 / 60.0;
    std::optional<std::filesystem::path> DataDir;
    std::optional<std::filesystem::path> ContentDir;
    /// A script of pointer actions to play instead of a pointer device.
    std::optional<std::filesystem::path> InputScript;
    /// The window covers the whole screen.
    bool Fullscreen = false;
    /// Where to write a PNG of the frame at ScreenshotAt seconds since the run started, counted
    /// like script times (both given or neither).
    std::optional<std::filesystem::path> Screenshot;
    std::optional<double> ScreenshotAt;
    /// The autoplay bot's skill ("expert", "casual" or "novice"), playing instead of a pointer device.
    std::optional<std::string> Autoplay;
    /// Seed of every random choice of the run (the first game's, with --games).
    std::optional<std::uint32_t> Seed;
    /// Where to write the run's pointer actions as a script for --input.
    std::optional<std::filesystem::path> Record;
    /// Games to play back to back.
    std::optional<int> Games;
    bool Help = false;
};

/// Parses the arguments after the program name; throws UsageError on any bad input.
RunnerOptions ParseRunnerOptions(const std::vector<std::string>& arguments);

/// The options as the help text lists them.
std::string RunnerUsage();

}  // namespace apps
