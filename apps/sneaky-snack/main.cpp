#include <SDL.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "apps/sneaky-snack/HeadlessRun.h"
#include "apps/sneaky-snack/LeaderboardOverrides.h"
#include "apps/sneaky-snack/RunnerOptions.h"
#include "apps/sneaky-snack/ShippedFiles.h"
#include "apps/sneaky-snack/WindowRun.h"
#include "content/ContentData.h"
#include "content/ContentError.h"
#include "engine/Check.h"
#include "platform/headless/PointerScriptError.h"
#include "platform/sdl/SdlError.h"

namespace {

// SDL's per-user preference path (Linux: ~/.local/share/SneakySnackTeam/SneakySnack/; Android:
// the app's internal storage); SDL creates it.
std::filesystem::path DefaultDataDir() {
    char* path = SDL_GetPrefPath("SneakySnackTeam", "SneakySnack");
    if (!path) {
        throw apps::UsageError(std::string("no per-user data directory (") + SDL_GetError() +
                               "); give --data-dir DIR");
    }
    std::filesystem::path directory = path;
    SDL_free(path);
    return directory;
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

int Run(int argc, char* argv[]) {
    const apps::RunnerOptions options =
        apps::ParseRunnerOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (options.Help) {
        std::cout << apps::RunnerUsage();
        return 0;
    }
    const std::filesystem::path dataDir = options.DataDir ? *options.DataDir : DefaultDataDir();
    PrepareDataDir(dataDir);
    const apps::ShippedFiles files = apps::ShippedFilesBesideProgram();
    auto data = content::ContentData::Load(options.ContentDir.value_or(files.DataDir));
    apps::OverrideLeaderboardSettings(data.Leaderboard, dataDir);
    if (options.Headless) {
        return apps::RunHeadless(options, dataDir, data, files);
    }
    return apps::RunWindowed(options, dataDir, data, files);
}

}  // namespace

// SDL's Android project calls this through SDL_main (SDL.h renames it there).
int main(int argc, char* argv[]) {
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
    } catch (const platform::sdl::SdlError& error) {
        std::cerr << "sneaky-snack: " << error.what() << '\n';
        return 1;
    }
}
