#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "content/ContentData.h"
#include "content/scenes/BuildSettings.h"
#include "engine/World.h"
#include "game/flow/SceneIndex.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlRenderer.h"
#include "tests/support/TempDirectory.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr engine::Vector2 kLogical{1280.0f, 720.0f};
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr const char* kChildVariable = "SNEAKY_BENCH_FIRST_FRAME_CHILD";
constexpr const char* kDataDirVariable = "SNEAKY_BENCH_DATA_DIR";
constexpr const char* kLaunchVariable = "SNEAKY_BENCH_LAUNCH";
constexpr const char* kLaunchReportVariable = "SNEAKY_BENCH_LAUNCH_REPORT";

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Forgets the sounds and pictures earlier runs kept in a data directory, for a start from
// nothing.
void EmptyCache(const sneaky::testing::TempDirectory& data) {
    std::filesystem::remove_all(data.Path() / "Cache");
}

// The story classroom drawn by the SDL renderer into an offscreen 1280 x 720 picture, with
// `dataDir` as its persistent data directory.
class DrawnClassroom {
public:
    explicit DrawnClassroom(const std::filesystem::path& dataDir)
        : _sdl(0),
          _canvas(kLogical),
          _renderer(_canvas.Renderer(), kLogical, SNEAKY_CONTENT_ART_DIR, SNEAKY_FONT_FILE),
          _world({_audio}) {
        _world.SetPersistentDataPath(dataDir);
        _world.SetBuildSettings(content::BuildSettings(std::make_shared<content::ContentData>(
            content::ContentData::Load(SNEAKY_CONTENT_DATA_DIR))));
        _world.LoadScene(sneaky::SceneIndex::StoryMode);
        _world.Step(kFrameTime);
    }

    // Draws the current frame and waits for SDL to finish it: the software renderer queues its
    // drawing until flushed.
    void Draw() {
        _renderer.Render(_world);
        SDL_RenderFlush(&_canvas.Renderer());
    }

    void Step() { _world.Step(kFrameTime); }
    void SaveScreenshot(const std::filesystem::path& file) { _renderer.SaveScreenshot(file); }

private:
    platform::sdl::SdlLibraries _sdl;
    platform::sdl::OffscreenCanvas _canvas;
    platform::sdl::SdlRenderer _renderer;
    platform::headless::HeadlessAudioDevice _audio;
    engine::World _world;
};

// The game's own frames, drawn; the first draw (which rasterises the art) is left out.
void BM_SdlDrawClassroomFrame(benchmark::State& state) {
    const sneaky::testing::TempDirectory data;
    DrawnClassroom classroom(data.Path());
    classroom.Draw();
    std::vector<double> frames;
    for (auto _ : state) {
        state.PauseTiming();
        classroom.Step();
        state.ResumeTiming();
        const auto start = Clock::now();
        classroom.Draw();
        frames.push_back(Milliseconds(Clock::now() - start));
    }
    state.counters["median_ms"] = Median(frames);
}
BENCHMARK(BM_SdlDrawClassroomFrame)->Unit(benchmark::kMillisecond);

// Spawns this benchmark program afresh to run only `benchmark`, with `variables` added to its
// environment, and waits for it; true when it succeeded.
bool RunSelf(const std::string& benchmark, const std::vector<std::string>& variables) {
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--benchmark_filter=^" + benchmark + "$";
    char* argv[] = {self.data(), filter.data(), nullptr};
    std::vector<std::string> environment = variables;
    for (char** variable = environ; *variable; ++variable) {
        environment.emplace_back(*variable);
    }
    std::vector<char*> envp;
    for (std::string& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv, envp.data()) != 0) {
        return false;
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Spawns this benchmark program to run only BM_SdlFirstDrawnFrameChild, which draws once with
// `dataDir` as its data directory and exits, and waits for it.
bool RunFirstFrameChild(const std::filesystem::path& dataDir) {
    return RunSelf("BM_SdlFirstDrawnFrameChild",
                   {std::string(kChildVariable) + "=1",
                    std::string(kDataDirVariable) + "=" + dataDir.string()});
}

// A fresh process each time, so that nothing made in memory by an earlier run is reused:
// content loaded, the scene built with its sounds, its first frame drawn with its art. The
// process's own start (loading its libraries) is in the figure, as it is in the game's. Cold:
// the data directory's cache emptied before each run; warm: filled by an earlier run.
void BM_SdlStartToFirstDrawnFrame(benchmark::State& state, bool warm) {
    const sneaky::testing::TempDirectory data;
    if (warm && !RunFirstFrameChild(data.Path())) {
        state.SkipWithError("the drawing process failed");
        return;
    }
    std::vector<double> runs;
    for (auto _ : state) {
        if (!warm) {
            EmptyCache(data);
        }
        const auto start = Clock::now();
        if (!RunFirstFrameChild(data.Path())) {
            state.SkipWithError("the drawing process failed");
            return;
        }
        runs.push_back(Milliseconds(Clock::now() - start));
    }
    state.counters["median_ms"] = Median(runs);
}
BENCHMARK_CAPTURE(BM_SdlStartToFirstDrawnFrame, cold, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_SdlStartToFirstDrawnFrame, warm, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// The spawned side of BM_SdlStartToFirstDrawnFrame; on its own it does nothing.
void BM_SdlFirstDrawnFrameChild(benchmark::State& state) {
    if (!std::getenv(kChildVariable)) {
        state.SkipWithError("run by BM_SdlStartToFirstDrawnFrame");
        return;
    }
    {
        DrawnClassroom classroom(std::getenv(kDataDirVariable));
        classroom.Draw();
    }
    std::_Exit(0);
}
BENCHMARK(BM_SdlFirstDrawnFrameChild);

// One screenshot of a drawn frame: reading it back and writing the PNG.
void BM_SdlScreenshot(benchmark::State& state) {
    const sneaky::testing::TempDirectory data;
    const auto file = data.Path() / "screenshot.png";
    DrawnClassroom classroom(data.Path());
    classroom.Draw();
    for (auto _ : state) {
        classroom.SaveScreenshot(file);
    }
}
BENCHMARK(BM_SdlScreenshot)->Unit(benchmark::kMillisecond);

// The whole program, from exec to exit, photographing its first frame: an upper bound on the
// time to the first drawn frame (it also writes the PNG and exits). Reports its peak memory.
// Cold: the data directory's cache emptied before each run; warm: filled by an earlier run.
void RunProgram(benchmark::State& state, const std::vector<std::string>& options, bool warm) {
    const sneaky::testing::TempDirectory scratch;
    std::string arguments = std::string(kLaunchVariable) + "=" + SNEAKY_RUNNER_PATH +
                            "\n--headless\n--data-dir\n" + scratch.Path().string() +
                            "\n--screenshot\n" + (scratch.Path() / "frame.png").string();
    for (const std::string& option : options) {
        arguments += "\n" + option;
    }
    const auto report = scratch.Path() / "launch.txt";
    const std::vector<std::string> variables{
        arguments, std::string(kLaunchReportVariable) + "=" + report.string()};

    // One run of the game: its time and peak memory, or nothing when it failed.
    const auto run = [&]() -> std::optional<std::pair<double, long>> {
        std::pair<double, long> figures;
        std::ifstream read;
        if (RunSelf("BM_SdlLaunchChild", variables)) {
            read.open(report);
            read >> figures.first >> figures.second;
        }
        return read && read.is_open() ? std::optional(figures) : std::nullopt;
    };
    if (warm && !run()) {
        state.SkipWithError("the game failed");
        return;
    }
    std::vector<double> runs;
    long peakKilobytes = 0;
    for (auto _ : state) {
        if (!warm) {
            EmptyCache(scratch);
        }
        const auto figures = run();
        if (!figures) {
            state.SkipWithError("the game failed");
            return;
        }
        runs.push_back(figures->first);
        peakKilobytes = std::max(peakKilobytes, figures->second);
    }
    state.counters["median_ms"] = Median(runs);
    state.counters["peak_MB"] = static_cast<double>(peakKilobytes) / 1024.0;
}

// The launching side of RunProgram; on its own it does nothing. Starts the game with the
// arguments it is given, one a line, waits for it, and writes its time in milliseconds and its
// peak memory in kilobytes. A fresh, small process starts the game because Linux keeps a
// process's peak memory across exec: a game started straight from a benchmark process that had
// drawn frames would report that process's peak as its own.
void BM_SdlLaunchChild(benchmark::State& state) {
    const char* launch = std::getenv(kLaunchVariable);
    const char* report = std::getenv(kLaunchReportVariable);
    if (!launch || !report) {
        state.SkipWithError("run by RunProgram");
        return;
    }
    std::vector<std::string> arguments;
    std::istringstream lines(launch);
    for (std::string line; std::getline(lines, line);) {
        arguments.push_back(line);
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const auto start = Clock::now();
    pid_t game = 0;
    int status = 0;
    rusage usage{};
    const bool ran = posix_spawn(&game, argv[0], nullptr, nullptr, argv.data(), environ) == 0 &&
                     wait4(game, &status, 0, &usage) == game && WIFEXITED(status) &&
                     WEXITSTATUS(status) == 0;
    const double milliseconds = Milliseconds(Clock::now() - start);
    std::ofstream(report) << milliseconds << " " << usage.ru_maxrss << "\n";
    std::_Exit(ran ? 0 : 1);
}
BENCHMARK(BM_SdlLaunchChild);

void BM_SdlProgramToFirstDrawnFrame(benchmark::State& state, bool warm) {
    RunProgram(state, {"--scene", "1", "--frames", "1", "--at", "0"}, warm);
}
BENCHMARK_CAPTURE(BM_SdlProgramToFirstDrawnFrame, cold, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_SdlProgramToFirstDrawnFrame, warm, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// Ten seconds of the story classroom, photographed near the end, starting from nothing.
void BM_SdlProgramTenSecondsPeakMemory(benchmark::State& state) {
    RunProgram(state, {"--scene", "1", "--seconds", "10", "--at", "9.5"}, false);
}
BENCHMARK(BM_SdlProgramTenSecondsPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
