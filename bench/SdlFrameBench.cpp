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

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The story classroom drawn by the SDL renderer into an offscreen 1280 x 720 picture.
class DrawnClassroom {
public:
    DrawnClassroom()
        : _sdl(0),
          _canvas(kLogical),
          _renderer(_canvas.Renderer(), kLogical, SNEAKY_CONTENT_ART_DIR, SNEAKY_FONT_FILE),
          _world({_audio}) {
        _world.SetPersistentDataPath(std::filesystem::temp_directory_path());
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
    DrawnClassroom classroom;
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

// Spawns this benchmark program to run only BM_SdlFirstDrawnFrameChild, which draws once and
// exits, and waits for it.
bool RunFirstFrameChild() {
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--benchmark_filter=^BM_SdlFirstDrawnFrameChild$";
    char* argv[] = {self.data(), filter.data(), nullptr};
    std::vector<std::string> variables{std::string(kChildVariable) + "=1"};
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

// A fresh process each time, so that nothing made by an earlier run (sounds, art) is reused:
// content loaded, the scene built with its sounds, its first frame drawn with its art. The
// process's own start (loading its libraries) is in the figure, as it is in the game's.
void BM_SdlStartToFirstDrawnFrame(benchmark::State& state) {
    std::vector<double> runs;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!RunFirstFrameChild()) {
            state.SkipWithError("the drawing process failed");
            return;
        }
        runs.push_back(Milliseconds(Clock::now() - start));
    }
    state.counters["median_ms"] = Median(runs);
}
BENCHMARK(BM_SdlStartToFirstDrawnFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// The spawned side of BM_SdlStartToFirstDrawnFrame; on its own it does nothing.
void BM_SdlFirstDrawnFrameChild(benchmark::State& state) {
    if (!std::getenv(kChildVariable)) {
        state.SkipWithError("run by BM_SdlStartToFirstDrawnFrame");
        return;
    }
    {
        DrawnClassroom classroom;
        classroom.Draw();
    }
    std::_Exit(0);
}
BENCHMARK(BM_SdlFirstDrawnFrameChild);

// One screenshot of a drawn frame: reading it back and writing the PNG.
void BM_SdlScreenshot(benchmark::State& state) {
    const auto file = std::filesystem::temp_directory_path() / "sneaky-bench-screenshot.png";
    DrawnClassroom classroom;
    classroom.Draw();
    for (auto _ : state) {
        classroom.SaveScreenshot(file);
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_SdlScreenshot)->Unit(benchmark::kMillisecond);

// The whole program, from exec to exit, photographing its first frame: an upper bound on the
// time to the first drawn frame (it also writes the PNG and exits). Reports its peak memory.
void RunProgram(benchmark::State& state, const std::vector<std::string>& options) {
    const auto scratch = std::filesystem::temp_directory_path() / "sneaky-bench-sdl";
    std::filesystem::create_directories(scratch);
    std::vector<std::string> arguments{SNEAKY_RUNNER_PATH, "--headless",
                                       "--data-dir",       scratch.string(),
                                       "--screenshot",     (scratch / "frame.png").string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    std::vector<double> runs;
    long peakKilobytes = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        pid_t child = 0;
        if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start the game");
            return;
        }
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        runs.push_back(Milliseconds(Clock::now() - start));
        peakKilobytes = std::max(peakKilobytes, usage.ru_maxrss);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game failed");
            return;
        }
    }
    state.counters["median_ms"] = Median(runs);
    state.counters["peak_MB"] = static_cast<double>(peakKilobytes) / 1024.0;
    std::filesystem::remove_all(scratch);
}

void BM_SdlProgramToFirstDrawnFrame(benchmark::State& state) {
    RunProgram(state, {"--scene", "1", "--frames", "1", "--at", "0"});
}
BENCHMARK(BM_SdlProgramToFirstDrawnFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// Ten seconds of the story classroom, photographed near the end.
void BM_SdlProgramTenSecondsPeakMemory(benchmark::State& state) {
    RunProgram(state, {"--scene", "1", "--seconds", "10", "--at", "9.5"});
}
BENCHMARK(BM_SdlProgramTenSecondsPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
