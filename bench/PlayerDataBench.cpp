#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/World.h"
#include "game/data/JsonWork.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "tests/support/TempDirectory.h"

namespace {

// The three player labels of a menu screen (money, name, best score), each reading the player
// file once a frame. Argument 0: the file has not changed for a while, so its reading is reused;
// 1: another writer changes it every frame, so each frame reads and parses it again.
void ReadJsonPlayerData(benchmark::State& state) {
    const sneaky::testing::TempDirectory directory;
    platform::headless::HeadlessAudioDevice audio;
    engine::World world({audio});
    world.SetPersistentDataPath(directory.Path());
    sneaky::JsonWork::WriteJsonPlayerData({"Mèo Ú", 123.456f, 98765});
    const auto file = directory.Path() / "PlayerData.json";
    auto stamp = std::filesystem::last_write_time(file) - std::chrono::hours(1);
    std::filesystem::last_write_time(file, stamp);
    const bool changing = state.range(0) == 1;

    for (auto _ : state) {
        if (changing) {
            stamp += std::chrono::seconds(1);
            std::filesystem::last_write_time(file, stamp);
        }
        for (int label = 0; label < 3; ++label) {
            benchmark::DoNotOptimize(sneaky::JsonWork::ReadJsonPlayerData());
        }
    }
}
BENCHMARK(ReadJsonPlayerData)->Arg(0)->Arg(1);

}  // namespace
