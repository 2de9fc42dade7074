// Any text as ItemManager.json: reading never crashes, and what it reads saves and reads back the
// same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "game/data/SavedJsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    sneaky::ItemsJson items;
    try {
        items = sneaky::SavedJsonText::ReadItems(text);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    if (!(sneaky::SavedJsonText::ReadItems(sneaky::SavedJsonText::Write(items)) == items)) {
        std::abort();
    }
    return 0;
}
