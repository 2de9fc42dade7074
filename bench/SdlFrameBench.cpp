#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <SDL.h>


#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/ScratchDirectory.h"
#include "content/ContentData.h"
#include "content/scenes/BuildSettings.h"
#include "engine/World.h"
#include "game/flow/SceneIndex.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlRenderer.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr engine::Vector2 kLogical{1280.0f, 720.0f};
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr const char* kChildVariable = "SNEAKY_BENCH_FIRST_FRAME_CHILD";
constexpr const char* kDataDirVariable = "SNEAKY_BENCH_DATA_DIR";

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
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
    const ScratchDirectory data;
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

// Spawns this benchmark program to run only BM_SdlFirstDrawnFrameChild, which draws once with
// `dataDir` as its data directory and exits, and waits for it.
bool RunFirstFrameChild(const std::filesystem::path& dataDir) {
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--benchmark_filter=^BM_SdlFirstDrawnFrameChild$";
    char* argv[] = {self.data(), filter.data(), nullptr};
    std::vector<std::string> variables{std::string(kChildVariable) + "=1",
                                       std::string(kDataDirVariable) + "=" + dataDir.string()};
    for (char** variable = environ; *variable; ++variable) {
        variables.emplace_back(*variable);
    }
    std::vector<char*> envp;
    for (std::string& variable : variables) {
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

// A fresh process each time, so that nothing made in memory by an earlier run is reused:
// content loaded, the scene built with its sounds, its first frame drawn with its art. The
// process's own start (loading its libraries) is in the figure, as it is in the game's. Cold:
// the data directory's cache emptied before each run; warm: filled by an earlier run.
void BM_SdlStartToFirstDrawnFrame(benchmark::State& state, bool warm) {
    const ScratchDirectory data;
    if (warm && !RunFirstFrameChild(data.Path())) {
        state.SkipWithError("the drawing process failed");
        return;
    }
    std::vector<double> runs;
    for (auto _ : state) {
        if (!warm) {
            data.EmptyCache();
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
    const ScratchDirectory data;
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
    const ScratchDirectory scratch;
    std::vector<std::string> arguments{SNEAKY_RUNNER_PATH, "--headless",
                                       "--data-dir",       scratch.Path().string(),
                                       "--screenshot",     (scratch.Path() / "frame.png").string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    // One run of the game; its peak memory in kilobytes, or -1 when it failed.
    const auto run = [&] {
        pid_t child = 0;
        if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            return -1L;
        }
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1L;
    };
    if (warm && run() < 0) {
        state.SkipWithError("the game failed");
        return;
    }
    std::vector<double> runs;
    long peakKilobytes = 0;
    for (auto _ : state) {
        if (!warm) {
            scratch.EmptyCache();
        }
        const auto start = Clock::now();
        const long peak = run();
        runs.push_back(Milliseconds(Clock::now() - start));
        if (peak < 0) {
            state.SkipWithError("the game failed");
            return;
        }
        peakKilobytes = std::max(peakKilobytes, peak);
    }
    state.counters["median_ms"] = Median(runs);
    state.counters["peak_MB"] = static_cast<double>(peakKilobytes) / 1024.0;
}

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
