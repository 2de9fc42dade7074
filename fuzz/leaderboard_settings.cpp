// Any text as leaderboard.json in the data directory: the settings take it, or the start is
// refused with ContentError; nothing else escapes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "apps/sneaky-snack/LeaderboardOverrides.h"
#include "content/ContentError.h"
#include "fuzz/ScratchDirectory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchDirectory scratch("leaderboard");
    std::ofstream(scratch.Path() / apps::kLeaderboardSettingsFile,
                  std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    content::LeaderboardSettings settings;
    try {
        apps::OverrideLeaderboardSettings(settings, scratch.Path());
    } catch (const content::ContentError&) {
    }
    return 0;
}
