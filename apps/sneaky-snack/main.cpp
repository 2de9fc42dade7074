/*
 * Turns the command line into one run of the game and its outcome into an exit status. Run parses
 * the options, settles the data directory, loads the content and hands all of it to the headless
 * or the windowed runner, whose result becomes the status. Failures anywhere below travel up as
 * exceptions, and main turns the types it knows into one line on standard error and a status.
 */
#include <SDL.h>
#include <unistd.h>

#include <cerrno>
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
#include "engine/FileError.h"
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
    // The path copies the characters, so SDL's string can be freed before returning.
    std::filesystem::path directory = path;
    SDL_free(path);
    return directory;
}

// A directory the player cannot enter, read and write would fail every save: said at once.
void PrepareDataDir(const std::filesystem::path& directory) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    // A directory that already exists is no error. If creation failed, the test stops there and
    // keeps that error's message; otherwise is_directory resets the error, and a false result
    // without one means something else has the name.
    if (error || !std::filesystem::is_directory(directory, error)) {
        const std::string reason = error ? error.message() : "a file is in the way";
        throw apps::UsageError("cannot create data directory " + directory.string() + ": " +
                               reason);
    }
    if (::access(directory.c_str(), R_OK | W_OK | X_OK) != 0) {
        throw apps::UsageError("cannot use data directory " + directory.string() + ": " +
                               std::system_category().message(errno));
    }
}

int Run(int argc, char* argv[]) {
    const apps::RunnerOptions options =
        apps::ParseRunnerOptions(std::vector<std::string>(argv + 1, argv + argc));
    // Help is answered before any directory is created or content loaded, so it works even where
    // those would fail.
    if (options.Help) {
        std::cout << apps::RunnerUsage();
        return 0;
    }
    // SDL is asked for its path only without --data-dir, so a system that has none can still run
    // with the option.
    const std::filesystem::path dataDir = options.DataDir ? *options.DataDir : DefaultDataDir();
    PrepareDataDir(dataDir);
    const apps::ShippedFiles files = apps::ShippedFilesBesideProgram();
    // --content-dir replaces the data directory alone; the art and font still come from beside the
    // program. The data is not const because the next line changes its leaderboard settings, which
    // must happen before a runner receives it.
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
    // Status 2 means input or files the run could not use, 3 a broken scene and 1 an SDL failure.
    // UsageError also arrives from deep inside a run, such as a scene number out of range or an
    // unknown ad fault.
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
    } catch (const std::filesystem::filesystem_error& error) {
        // A file the start-up needed and could not look at: bad input like the cases above.
        std::cerr << "sneaky-snack: " << error.what() << '\n';
        return 2;
    } catch (const engine::FileError& error) {
        std::cerr << "sneaky-snack: " << error.what() << '\n';
        return 2;
    }
}
