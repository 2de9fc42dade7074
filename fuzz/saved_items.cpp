// Any text as ItemManager.json: reading never crashes, what it reads saves and reads back the
// same, and an unknown member that cannot be parsed (a number out of range) loses nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/SavedJsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    sneaky::ItemsJson items;
    try {
        items = sneaky::SavedJsonText::ReadItems(text).Record;
    } catch (const std::invalid_argument&) {
        return 0;
    }
    const std::string saved = sneaky::SavedJsonText::Write(items);
    const std::string withBadMember = saved.substr(0, saved.size() - 1) + ",\"x\":1e39}";
    const auto again = sneaky::SavedJsonText::ReadItems(saved);
    const auto spoilt = sneaky::SavedJsonText::ReadItems(withBadMember);
    if (!(again.Record == items) || !again.BadMembers.empty() || !(spoilt.Record == items) ||
        spoilt.BadMembers != std::vector<std::string>{"x"}) {
        std::abort();
    }
    return 0;
}
