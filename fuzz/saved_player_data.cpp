// Any text as PlayerData.json: reading never crashes, and what it reads saves and reads back the
// same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "game/data/SavedJsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    sneaky::SavedJsonText::PlayerDataReading reading;
    try {
        reading = sneaky::SavedJsonText::ReadPlayerData(text);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    const auto again =
        sneaky::SavedJsonText::ReadPlayerData(sneaky::SavedJsonText::Write(reading.Record));
    if (!(again.Record == reading.Record) || !again.BadMembers.empty()) {
        std::abort();
    }
    return 0;
}
