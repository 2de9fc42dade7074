#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "apps/sneaky-snack-web/WebRun.h"
#include "apps/sneaky-snack/LeaderboardOverrides.h"
#include "content/ContentError.h"
#include "engine/Check.h"
#include "engine/FileCache.h"
#include "platform/headless/PointerScriptError.h"
#include "platform/sdl/SdlError.h"
#include "platform/web/PageBuild.h"
#include "platform/web/WebConsole.h"
#include "platform/web/WebMainLoop.h"
#include "platform/web/WebSavedData.h"

namespace {

// SDL's per-user preference path, which the browser keeps in IndexedDB.
std::filesystem::path DataDir() {
    char* path = SDL_GetPrefPath("SneakySnackTeam", "SneakySnack");
    std::filesystem::path directory = path ? path : "/SneakySnack";
    SDL_free(path);
    return directory;
}

std::unique_ptr<apps::WebRun> StartRun(const apps::RunnerOptions& options,
                                       const std::filesystem::path& dataDir) {
    const apps::ShippedFiles files = apps::ShippedFilesBesideProgram();
    auto data = content::ContentData::Load(files.DataDir);
    apps::OverrideLeaderboardSettings(data.Leaderboard, dataDir);
    return std::make_unique<apps::WebRun>(options, dataDir, data, files);
}

// A bad option from the page's address (a script that does not parse, a scene out of range) is
// one console error, and the game starts at the menu without it.
std::unique_ptr<apps::WebRun> StartRunOrMenu(const apps::RunnerOptions& options,
                                             const std::filesystem::path& dataDir) {
    try {
        return StartRun(options, dataDir);
    } catch (const apps::UsageError& error) {
        platform::web::ConsoleError(std::string("sneaky-snack: ") + error.what());
    } catch (const platform::headless::PointerScriptError& error) {
        platform::web::ConsoleError(std::string("sneaky-snack: ") + error.what());
    }
    return StartRun({}, dataDir);
}

apps::RunnerOptions OptionsOrDefaults(const std::vector<std::string>& arguments) {
    try {
        return apps::ParseRunnerOptions(arguments);
    } catch (const apps::UsageError& error) {
        platform::web::ConsoleError(std::string("sneaky-snack: ") + error.what());
        return {};
    }
}

// What stops the game for good is one console error; the page stays as it was drawn last.
bool Guarded(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const content::ContentError& error) {
        platform::web::ConsoleError(std::string("sneaky-snack: ") + error.what());
    } catch (const engine::BrokenSceneError& error) {
        platform::web::ConsoleError(std::string("sneaky-snack: broken scene: ") + error.what());
    } catch (const platform::sdl::SdlError& error) {
        platform::web::ConsoleError(std::string("sneaky-snack: ") + error.what());
    } catch (const platform::headless::PointerScriptError& error) {
        // A click the scene cannot take: the run stops, as the desktop runner's does.
        platform::web::ConsoleError(std::string("sneaky-snack: ") + error.what());
    }
    return false;
}

}  // namespace

// The page passes the options of its address (?scene=2&seed=7) as the runner's arguments.
int main(int argc, char* argv[]) {
    // SDL keeps to the canvas's keys, so the page's text box types as any text box does.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    // The made sounds and pictures are kept in IndexedDB for the next visit of the same build.
    engine::FileCache::UseBuildIdentity(platform::web::PageBuildIdentity());
    const apps::RunnerOptions options =
        OptionsOrDefaults(std::vector<std::string>(argv + 1, argv + argc));
    const std::filesystem::path dataDir = DataDir();
    platform::web::WebSavedData::Open(dataDir, [options, dataDir] {
        std::shared_ptr<apps::WebRun> run;
        if (!Guarded([&] { run = StartRunOrMenu(options, dataDir); })) {
            return;
        }
        platform::web::WebMainLoop::Run([run] { return Guarded([&] { run->Frame(); }); });
    });
    return 0;
}
