#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace sneaky::testing {

struct RunResult {
    int ExitStatus = -1;
    std::vector<std::string> ErrorLines;
    std::vector<std::string> OutputLines;
};

/// The scratch directories of this test process, removed when it ends: a game's data
/// directory holds megabytes of cache.
class ScratchDirectories {
public:
    ~ScratchDirectories() {
        std::error_code ignored;
        for (const auto& dir : _dirs) {
            std::filesystem::remove_all(dir, ignored);
        }
    }
    static void Add(const std::filesystem::path& dir) {
        static ScratchDirectories all;
        all._dirs.push_back(dir);
    }

private:
    std::vector<std::filesystem::path> _dirs;
};

/// A fresh, empty scratch directory of this test process.
inline std::filesystem::path FreshTempDir(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("sneaky-runner-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ScratchDirectories::Add(dir);
    return dir;
}

/// Runs the game's binary with `arguments` (already shell-safe) and collects standard error.
/// Without a --data-dir of its own the run saves into a scratch directory, never the user's.
inline RunResult RunGame(const std::string& arguments) {
    std::string command = std::string(SNEAKY_RUNNER_PATH) + " " + arguments;
    if (arguments.find("--data-dir") == std::string::npos) {
        command += " --data-dir " + FreshTempDir("data").string();
    }
    const auto outputFile = FreshTempDir("stdout") / "out.txt";
    command += " 2>&1 >" + outputFile.string();
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) {
        output += buffer.data();
    }
    const int status = pclose(pipe);
    RunResult result;
    result.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        result.ErrorLines.push_back(line);
    }
    std::ifstream outputs(outputFile);
    for (std::string line; std::getline(outputs, line);) {
        result.OutputLines.push_back(line);
    }
    return result;
}

}  // namespace sneaky::testing
