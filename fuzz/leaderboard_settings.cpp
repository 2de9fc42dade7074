// Any text as leaderboard.json in the data directory: the settings take it, or the start is
// refused with ContentError; nothing else escapes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "apps/sneaky-snack/LeaderboardOverrides.h"
#include "content/ContentError.h"

namespace {

struct Scratch {
    Scratch() {
        Directory = std::filesystem::temp_directory_path() /
                    ("sneaky-fuzz-leaderboard-" + std::to_string(::getpid()));
        std::filesystem::remove_all(Directory);
        std::filesystem::create_directories(Directory);
    }
    ~Scratch() { std::filesystem::remove_all(Directory); }

    std::filesystem::path Directory;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scratch scratch;
    std::ofstream(scratch.Directory / apps::kLeaderboardSettingsFile,
                  std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    content::LeaderboardSettings settings;
    try {
        apps::OverrideLeaderboardSettings(settings, scratch.Directory);
    } catch (const content::ContentError&) {
    }
    return 0;
}
