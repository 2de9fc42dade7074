#pragma once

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
    int Scene = 0;
    std::optional<double> Seconds;
    std::optional<long long> Frames;
    double FrameTime = 1.0 / 60.0;
    std::optional<std::filesystem::path> DataDir;
    std::optional<std::filesystem::path> ContentDir;
    /// A script of pointer actions to play instead of a pointer device.
    std::optional<std::filesystem::path> InputScript;
    bool Help = false;
};

/// The per-user data directory used when --data-dir is not given: $XDG_DATA_HOME (or
/// ~/.local/share) followed by the organisation and the game's name, as SDL's preference path.
std::filesystem::path DefaultDataDir();

/// Parses the arguments after the program name; throws UsageError on any bad input.
RunnerOptions ParseRunnerOptions(const std::vector<std::string>& arguments);

/// The options as the help text lists them.
std::string RunnerUsage();

}  // namespace apps
