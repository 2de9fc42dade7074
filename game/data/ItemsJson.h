#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace sneaky {

/// The saved state of every shop item, the content of ItemManager.json: three parallel lists in
/// which position i of each belongs to the item Ids[i]. Fields in the order they are saved.
struct ItemsJson {
    std::vector<std::int32_t> Ids;
    std::vector<bool> IsPurchareds;
    std::vector<bool> IsUseds;

    /// Appends `id`, not bought and not equipped; an id already there is appended all the same.
    void Add(std::int32_t id);
    /// Removes every entry of `id` together with the two flags at its position.
    void Remove(std::int32_t id);
    /// Position of the first entry of `id`, if there is one.
    std::optional<std::size_t> IndexOf(std::int32_t id) const;
    /// True when the three lists have the same length, as every saved record must.
    bool ListsMatch() const;

    bool operator==(const ItemsJson&) const = default;
};

}  // namespace sneaky
