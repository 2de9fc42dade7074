#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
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

// In the process: content loaded, the scene built and its first frame drawn, art and all.
void BM_SdlStartToFirstDrawnFrameInProcess(benchmark::State& state) {
    std::vector<double> runs;
    for (auto _ : state) {
        const auto start = Clock::now();
        DrawnClassroom classroom;
        classroom.Draw();
        runs.push_back(Milliseconds(Clock::now() - start));
    }
    state.counters["median_ms"] = Median(runs);
}
BENCHMARK(BM_SdlStartToFirstDrawnFrameInProcess)->Unit(benchmark::kMillisecond)->Iterations(10);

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
