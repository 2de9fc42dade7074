#include "game/data/ItemsJson.h"

#include <algorithm>

namespace sneaky {

namespace {

// Lists that do not match are never saved, but an in-memory record may be broken by hand:
// erase only what is there.
template <class List>
void EraseAt(List& list, std::size_t position) {
    if (position < list.size()) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(position));
    }
}

}  // namespace

void ItemsJson::Add(std::int32_t id) {
    Ids.push_back(id);
    IsPurchareds.push_back(false);
    IsUseds.push_back(false);
}

void ItemsJson::Remove(std::int32_t id) {
    std::size_t position = 0;
    while (position < Ids.size()) {
        if (Ids[position] != id) {
            ++position;
            continue;
        }
        // The same position now holds the next entry, so it is examined again.
        EraseAt(Ids, position);
        EraseAt(IsPurchareds, position);
        EraseAt(IsUseds, position);
    }
}

std::optional<std::size_t> ItemsJson::IndexOf(std::int32_t id) const {
    const auto found = std::find(Ids.begin(), Ids.end(), id);
    if (found == Ids.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - Ids.begin());
}

bool ItemsJson::ListsMatch() const {
    return IsPurchareds.size() == Ids.size() && IsUseds.size() == Ids.size();
}

}  // namespace sneaky
