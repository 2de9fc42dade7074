// The game's save path in a loop, for scripts/crash-test: sneaky-save-loop DATA_DIR NAME
// [background]. Each round saves a new player record and a new item record through JsonWork,
// announcing each text on standard output before the save ("P <text>", "I <text>") and
// confirming it when told it was saved ("p", "i"), so that a run killed at any moment tells what
// the files may hold. With "background" the saves are made on the saver's thread, as the desktop
// game makes them, each awaited before the next. Each player save
// adds 1 to the money under the data directory's lock, as the game changes money, so the money
// in the end counts every save that took.
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/World.h"
#include "game/data/JsonWork.h"
#include "game/data/SaveLock.h"
#include "game/data/SavedJsonText.h"
#include "platform/headless/HeadlessAudioDevice.h"

namespace {

// A record only this writer makes in this round: its name, and the round in the item flags.
sneaky::ItemsJson ItemsOfRound(const std::string& name, std::uint32_t round) {
    sneaky::ItemsJson items;
    items.Add(static_cast<std::int32_t>(std::hash<std::string>{}(name) % 1000));
    for (int bit = 0; bit < 16; ++bit) {
        items.Add(bit);
        items.IsPurchareds.back() = (round >> bit) & 1U;
        items.IsUseds.back() = bit % 2 == 0;
    }
    return items;
}

sneaky::SaveOutcome Confirm(const char* marker) {
    return [marker](bool saved) {
        if (saved) {
            std::cout << marker << std::endl;
        }
    };
}

}  // namespace

int main(int argc, char* argv[]) {
    const bool background = argc == 4 && std::string(argv[3]) == "background";
    if (argc != 3 && !background) {
        std::cerr << "usage: sneaky-save-loop DATA_DIR NAME [background]\n";
        return 2;
    }
    platform::headless::HeadlessAudioDevice audio;
    engine::World world({audio});
    world.SetPersistentDataPath(argv[1]);
    world.GetLog().AddListener([](const engine::LogLine& line) { std::cerr << line.Text << '\n'; });
    if (background) {
        world.Saves().RunInBackground();
    }
    const std::string name = argv[2];
    for (std::uint32_t round = 1;; ++round) {
        {
            const sneaky::SaveLock lock;
            sneaky::PlayerDataJson player = sneaky::JsonWork::ReadJsonPlayerData();
            player.Name = name;
            player.Money += 1;
            std::cout << "P " << sneaky::SavedJsonText::Write(player) << std::endl;
            sneaky::JsonWork::WriteJsonPlayerData(player, Confirm("p"));
        }
        world.Saves().Finish();
        const sneaky::ItemsJson items = ItemsOfRound(name, round);
        std::cout << "I " << sneaky::SavedJsonText::Write(items) << std::endl;
        sneaky::JsonWork::WriteJsonItem(items, Confirm("i"));
        world.Saves().Finish();
    }
}
