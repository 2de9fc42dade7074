#include <benchmark/benchmark.h>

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
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/support/TempDirectory.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr engine::Vector2 kLogical{1280.0f, 720.0f};
constexpr float kFrameTime = 1.0f / 60.0f;
// How far the window's corner moves a frame while it is dragged.
constexpr int kDragStep = 4;
constexpr int kNarrowest = 640;

// The story classroom in a window on SDL's dummy video driver (SDL's software renderer drawing
// into the window's own picture), so that its size can change as a player's drag changes it.
class ResizedClassroom {
public:
    ResizedClassroom()
        : _sdl(SDL_INIT_VIDEO | SDL_INIT_EVENTS),
          _window("bench", kLogical, false),
          _renderer(_window.Renderer(), kLogical, SNEAKY_CONTENT_ART_DIR, SNEAKY_FONT_FILE),
          _world({_audio}) {
        _world.SetPersistentDataPath(_data.Path());
        _world.SetBuildSettings(content::BuildSettings(std::make_shared<content::ContentData>(
            content::ContentData::Load(SNEAKY_CONTENT_DATA_DIR))));
        _world.LoadScene(sneaky::SceneIndex::StoryMode);
        _world.Step(kFrameTime);
        Draw();
    }

    // One frame of a drag that narrows the window, then widens it again, a few pixels a frame.
    void Drag() {
        _width += _growing ? kDragStep : -kDragStep;
        if (_width <= kNarrowest || _width >= static_cast<int>(kLogical.x)) {
            _growing = !_growing;
        }
        SDL_SetWindowSize(SDL_RenderGetWindow(&_window.Renderer()), _width,
                          static_cast<int>(kLogical.y));
    }

    void Step() { _world.Step(kFrameTime); }

    void Draw() {
        _renderer.Render(_world);
        SDL_RenderFlush(&_window.Renderer());
    }

private:
    sneaky::testing::TempDirectory _data;
    platform::sdl::SdlLibraries _sdl;
    platform::sdl::SdlWindow _window;
    platform::sdl::SdlRenderer _renderer;
    platform::headless::HeadlessAudioDevice _audio;
    engine::World _world;
    int _width = static_cast<int>(kLogical.x);
    bool _growing = false;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// A frame drawn while the player drags the window's edge: its size changes every frame.
void BM_SdlDrawWhileResizing(benchmark::State& state) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    {
        ResizedClassroom classroom;
        std::vector<double> frames;
        for (auto _ : state) {
            state.PauseTiming();
            classroom.Drag();
            classroom.Step();
            state.ResumeTiming();
            const auto start = Clock::now();
            classroom.Draw();
            frames.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        state.counters["median_ms"] = Median(frames);
    }
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}
BENCHMARK(BM_SdlDrawWhileResizing)->Unit(benchmark::kMillisecond);

}  // namespace
