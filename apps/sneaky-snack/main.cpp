#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "apps/sneaky-snack/HeadlessRun.h"
#include "apps/sneaky-snack/RunnerOptions.h"
#include "content/ContentData.h"
#include "content/ContentError.h"
#include "engine/Check.h"
#include "platform/headless/PointerScriptError.h"

namespace {

std::filesystem::path ShippedContentDir(const char* argv0) {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        program = std::filesystem::absolute(argv0, error);
    }
    return program.parent_path() / "content" / "data";
}

void PrepareDataDir(const std::filesystem::path& directory) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error || !std::filesystem::is_directory(directory)) {
        const std::string reason = error ? error.message() : "a file is in the way";
        throw apps::UsageError("cannot create data directory " + directory.string() + ": " +
                               reason);
    }
}

int Run(int argc, char** argv) {
    const apps::RunnerOptions options =
        apps::ParseRunnerOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (options.Help) {
        std::cout << apps::RunnerUsage();
        return 0;
    }
    if (!options.Headless) {
        throw apps::UsageError("this build has no window frontend yet; run with --headless");
    }
    const std::filesystem::path dataDir = options.DataDir.value_or(apps::DefaultDataDir());
    PrepareDataDir(dataDir);
    const auto data =
        content::ContentData::Load(options.ContentDir.value_or(ShippedContentDir(argv[0])));
    return apps::RunHeadless(options, dataDir, data);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const apps::UsageError& error) {
        std::cerr << "sneaky-snack: " << error.what() << '\n';
        return 2;
    } catch (const content::ContentError& error) {
        std::cerr << "sneaky-snack: " << error.what() << '\n';
        return 2;
    } catch (const platform::headless::PointerScriptError& error) {
        std::cerr << "sneaky-snack: " << error.what() << '\n';
        return 2;
    } catch (const engine::BrokenSceneError& error) {
        std::cerr << "sneaky-snack: broken scene: " << error.what() << '\n';
        return 3;
    }
}
