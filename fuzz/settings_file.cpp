// Any text as Settings.json: the sound settings read it without crashing (an unusable file is set
// aside and the sound stays on), and a file of their own reads back as saved.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/World.h"
#include "fuzz/ScratchDirectory.h"
#include "game/sound/SoundSettings.h"
#include "platform/headless/HeadlessAudioDevice.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchDirectory scratch("settings");
    std::filesystem::remove_all(scratch.Path());
    std::filesystem::create_directories(scratch.Path());
    std::ofstream(scratch.Path() / "Settings.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    platform::headless::HeadlessAudioDevice audio;
    engine::World world({audio});
    world.SetPersistentDataPath(scratch.Path());
    auto& settings = world.CreateObject("Settings").AddComponent<sneaky::SoundSettings>();
    const bool soundOn = !settings.IsSoundOn();
    settings.SetSoundOn(soundOn);
    auto& again = world.CreateObject("Again").AddComponent<sneaky::SoundSettings>();
    if (again.IsSoundOn() != soundOn) {
        std::abort();
    }
    return 0;
}
