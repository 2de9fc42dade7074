#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/World.h"
#include "game/data/JsonWork.h"
#include "platform/headless/HeadlessAudioDevice.h"

namespace {

// One read and parse of the player file, as the money, name and best-score labels do every frame.
void ReadJsonPlayerData(benchmark::State& state) {
    std::string directory =
        (std::filesystem::temp_directory_path() / "sneaky-bench-XXXXXX").string();
    if (::mkdtemp(directory.data()) == nullptr) {
        state.SkipWithError("cannot create a temporary directory");
        return;
    }
    platform::headless::HeadlessAudioDevice audio;
    engine::World world({audio});
    world.SetPersistentDataPath(directory);
    sneaky::JsonWork::WriteJsonPlayerData({"Mèo Ú", 123.456f, 98765});

    for (auto _ : state) {
        benchmark::DoNotOptimize(sneaky::JsonWork::ReadJsonPlayerData());
    }
    std::filesystem::remove_all(directory);
}
BENCHMARK(ReadJsonPlayerData);

}  // namespace
