// Any text as Settings.json: the sound settings read it without crashing (an unusable file is set
// aside and the sound stays on), and a file of their own reads back as saved.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/World.h"
#include "game/sound/SoundSettings.h"
#include "platform/headless/HeadlessAudioDevice.h"

namespace {

struct Scratch {
    Scratch() {
        Directory = std::filesystem::temp_directory_path() /
                    ("sneaky-fuzz-settings-" + std::to_string(::getpid()));
        std::filesystem::remove_all(Directory);
    }
    ~Scratch() { std::filesystem::remove_all(Directory); }

    std::filesystem::path Directory;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scratch scratch;
    std::filesystem::remove_all(scratch.Directory);
    std::filesystem::create_directories(scratch.Directory);
    std::ofstream(scratch.Directory / "Settings.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    platform::headless::HeadlessAudioDevice audio;
    engine::World world({audio});
    world.SetPersistentDataPath(scratch.Directory);
    auto& settings = world.CreateObject("Settings").AddComponent<sneaky::SoundSettings>();
    const bool soundOn = !settings.IsSoundOn();
    settings.SetSoundOn(soundOn);
    auto& again = world.CreateObject("Again").AddComponent<sneaky::SoundSettings>();
    if (again.IsSoundOn() != soundOn) {
        std::abort();
    }
    return 0;
}
