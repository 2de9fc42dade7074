// Any text as PlayerData.json: reading never crashes, what it reads saves and reads back the
// same, and that record with one member spoilt (a number out of range) or one bad member added
// keeps every other member.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/SavedJsonText.h"

namespace {

using sneaky::PlayerDataJson;
using sneaky::SavedJsonText;

constexpr const char* kOutOfRange = "1e39";

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The saved text of `record` with `member`'s value replaced by a number out of range.
std::string Spoilt(const PlayerDataJson& record, const std::string& member) {
    std::string text = SavedJsonText::Write(record);
    const std::size_t at = text.find("\"" + member + "\":") + member.size() + 3;
    const std::size_t end = member == "Money" ? text.size() - 1 : text.find(",\"", at);
    return text.replace(at, end - at, kOutOfRange);
}

void RequireOneBadMemberSpoilsOnlyItself(const PlayerDataJson& record) {
    const std::string saved = SavedJsonText::Write(record);
    const auto added = SavedJsonText::ReadPlayerData(saved.substr(0, saved.size() - 1) +
                                                     ",\"x\":" + kOutOfRange + "}");
    Require(added.Record == record && added.BadMembers == std::vector<std::string>{"x"});
    for (const std::string member : {"Name", "BestScore", "Money"}) {
        const auto spoilt = SavedJsonText::ReadPlayerData(Spoilt(record, member));
        PlayerDataJson expected = record;
        if (member == "Name") {
            expected.Name = PlayerDataJson{}.Name;
        } else if (member == "BestScore") {
            expected.BestScore = PlayerDataJson{}.BestScore;
        } else {
            expected.Money = PlayerDataJson{}.Money;
        }
        Require(spoilt.Record == expected && spoilt.BadMembers == std::vector<std::string>{member});
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SavedJsonText::PlayerDataReading reading;
    try {
        reading = SavedJsonText::ReadPlayerData(text);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    const auto again = SavedJsonText::ReadPlayerData(SavedJsonText::Write(reading.Record));
    Require(again.Record == reading.Record && again.BadMembers.empty());
    RequireOneBadMemberSpoilsOnlyItself(reading.Record);
    return 0;
}
